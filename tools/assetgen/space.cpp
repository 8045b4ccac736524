// The background packs: space pictures under "assets/themes/skyscrapers/backgrounds/", one of which
// lies behind every scene. Saved as JPEG, as their names say.

#include <cmath>
#include <functional>

#include "asset_table.hpp"
#include "noise.hpp"

namespace assetgen {

namespace {

// Computes space pictures pixel by pixel from noise, seeded random numbers and simple sphere
// shading. Each picture starts with deepSpace, which covers the canvas, and then layers stars and
// its subject on top, so the order of calls decides what hides what. The planets and moons share
// planet, which turns a pixel into a longitude and latitude and asks a surface function for the
// colour there. addSpaceBackgrounds registers the painters and gives the numbered series their
// seeds and tables of settings.
constexpr int kW = 800, kH = 1280;
const std::string kFolder = "assets/themes/skyscrapers/backgrounds/";

void deepSpace(Canvas& c, uint32_t seed, Rgba top, Rgba bottom) {
  c.fillAll([=](float x, float y) {
    Rgba base = mix(top, bottom, y / float(kH));
    // Dividing by 420 makes the haze broad, a cell spanning about half the picture's width.
    // Subtracting 0.5 below lets it both lighten and darken: 0.7 gives 0.05 and 0.3 gives -0.05.
    float haze = fractalNoise(x / 420.f, y / 420.f, 3, seed);
    return shade(base, (haze - 0.5f) * 0.25f);
  });
}

void stars(Canvas& c, uint32_t seed, int count) {
  // Each star takes its draws in the same order: x, y, brightness, tint. Adding, dropping or
  // reordering a draw changes the stars that follow for the same seed.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    float x = rng.range(0, kW), y = rng.range(0, kH);
    // Cubing makes most stars dim: a draw of 0.5 gives 0.125 and one of 0.9 gives 0.729. The cross
    // flare below needs a draw above about 0.976.
    float bright = std::pow(rng.uniform(), 3.f);
    float r = 0.45f + bright * 1.4f;
    float tint = rng.uniform();
    Rgba colour = tint < 0.2f ? rgb(255, 220, 190) : tint < 0.4f ? rgb(190, 210, 255) : rgb(255, 255, 255);
    // Painting is limited to a 25 pixel square around the star, which is much cheaper than testing
    // the whole picture for each of about a thousand stars. It has to hold the flares, which reach
    // 9 pixels out.
    Box b{int(x - 12), int(y - 12), int(x + 13), int(y + 13)};
    if (bright > 0.45f) c.fillWithin(b, circle(x, y, r), solid(withAlpha(colour, 0.35f)), r * 8.f);
    c.fillWithin(b, circle(x, y, r), solid(withAlpha(colour, 0.35f + bright * 0.65f)), 1.2f);
    if (bright > 0.93f) {
      c.fillWithin(b, segment({x - 9, y}, {x + 9, y}, 0.4f), solid(withAlpha(colour, 0.5f)), 1.5f);
      c.fillWithin(b, segment({x, y - 9}, {x, y + 9}, 0.4f), solid(withAlpha(colour, 0.5f)), 1.5f);
    }
  }
}

// A lit sphere: `surface` gives the colour at a longitude and latitude (radians).
using Surface = std::function<Rgba(float lon, float lat)>;
// The light is a direction on screen with y pointing down, so {-0.7, -0.6} lights the sphere from
// the upper left. The fixed z part of 0.55 brings it towards the viewer, so the lit area reaches
// past the middle of the disc.
void planet(Canvas& c, float cx, float cy, float r, Point light, Surface surface, Rgba atmosphere, float tilt = 0.f) {
  float lx = light.x, ly = light.y, lz = 0.55f;
  float ln = std::sqrt(lx * lx + ly * ly + lz * lz);
  lx /= ln, ly /= ln, lz /= ln;
  float ct = std::cos(tilt), st = std::sin(tilt);
  c.fill(circle(cx, cy, r), [=](float x, float y) {
    float nx = (x - cx) / r, ny = (y - cy) / r;
    // Pixels on the soft edge can lie just outside the circle, where the value under the root
    // would be negative and give NaN. The clamp before asin guards against the same thing.
    float nz = std::sqrt(std::max(0.f, 1.f - nx * nx - ny * ny));
    // Only the surface coordinates are turned by the tilt. The lighting below uses the unturned nx
    // and ny, so tilting a planet does not move its bright side.
    float tx = nx * ct - ny * st, ty = nx * st + ny * ct;
    // As nz is not negative, the longitude stays within a quarter turn either side of 0: the
    // surface function is asked about the near half only.
    float lon = std::atan2(tx, nz), lat = std::asin(std::clamp(ty, -1.f, 1.f));
    float lit = std::max(0.f, nx * lx + ny * ly + nz * lz);
    Rgba col = surface(lon, lat);
    // The floor of 0.06 keeps the night side faintly visible, and full light still gives exactly
    // 1.
    float light01 = 0.06f + 0.94f * std::pow(lit, 0.8f);
    col = {col.r * light01, col.g * light01, col.b * light01, 1.f};
    // This is 0 at the centre of the disc, 0.125 where nz is 0.5 and 1 at the edge, so the
    // atmosphere's tint gathers at the limb.
    float rim = std::pow(1.f - nz, 3.f);
    return mix(col, withAlpha(atmosphere, 1.f), rim * 0.6f * (0.3f + lit));
  });
  // The atmosphere's glow, brighter on the lit side.
  c.fill(outline(circle(cx, cy, r + 2), 3), [=](float x, float y) {
    // The pixel's offset is projected on the light direction, in radii. The glow vanishes where
    // this is -0.15 or less and is full from 0.85.
    float d = ((x - cx) * lx + (y - cy) * ly) / r;
    return withAlpha(atmosphere, clamp01(0.15f + d) * 0.55f);
  }, 14.f);
}

void sunPicture(Canvas& c) {
  deepSpace(c, 1, rgb(20, 10, 12), rgb(4, 4, 10));
  stars(c, 11, 900);
  const float cx = 620, cy = 260, r = 190;
  // The wide glow goes down first, then the tighter one, and the disc last so that it covers the
  // middle of both.
  c.fill(circle(cx, cy, r), rgb(255, 120, 30, 0.55f), 520.f);
  c.fill(circle(cx, cy, r), rgb(255, 180, 60, 0.7f), 160.f);
  c.fill(circle(cx, cy, r), [=](float x, float y) {
    float g = fractalNoise(x / 26.f, y / 26.f, 4, 3);
    float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy)) / r;
    // Squaring the distance keeps the middle pale: halfway out the colour has moved just a quarter
    // of the way to orange.
    Rgba core = mix(rgb(255, 250, 220), rgb(255, 170, 40), d * d);
    return shade(core, (g - 0.5f) * 0.25f);
  }, 3.f);
}

void earthPicture(Canvas& c) {
  deepSpace(c, 2, rgb(6, 10, 26), rgb(2, 3, 10));
  stars(c, 12, 1100);
  planet(c, 360, 760, 330, {-0.7f, -0.6f}, [](float lon, float lat) {
    // The layers use separate seeds, 21 to 24, so that clouds and tints do not follow the
    // coastlines.
    float land = fractalNoise(lon * 2.2f + 10, lat * 2.6f + 4, 5, 21);
    float cloud = fractalNoise(lon * 4.f + 3, lat * 7.f, 4, 22);
    // The caps start at 1.05 radians, about 60 degrees of latitude, and are solid from 1.3, about
    // 74 degrees. They are mixed in before the clouds, which may therefore cover them.
    float polar = smoothstep(1.05f, 1.3f, std::fabs(lat));
    Rgba sea = mix(rgb(12, 50, 120), rgb(20, 90, 170), fractalNoise(lon * 6, lat * 6, 2, 23));
    Rgba ground = mix(rgb(52, 110, 48), rgb(150, 130, 80), fractalNoise(lon * 5, lat * 5, 3, 24));
    Rgba col = land > 0.54f ? ground : sea;
    col = mix(col, rgb(240, 245, 250), polar);
    return mix(col, rgb(245, 248, 252), smoothstep(0.55f, 0.75f, cloud) * 0.85f);
  }, rgb(110, 170, 255), 0.25f);
}

void saturnPicture(Canvas& c) {
  deepSpace(c, 3, rgb(10, 8, 20), rgb(3, 3, 8));
  stars(c, 13, 1000);
  const float cx = 400, cy = 560, r = 200, tilt = -0.35f;
  // The ring is painted in two halves, the far one before the planet and the near one after it, so
  // that it seems to pass round the globe.
  auto ring = [&](bool front) {
    c.fill([=](float x, float y) {
      float dx = x - cx, dy = y - cy;
      float rx = dx * std::cos(tilt) + dy * std::sin(tilt), ry = -dx * std::sin(tilt) + dy * std::cos(tilt);
      // Stretching y by 3.6 before measuring turns circles into flat ellipses, 3.6 times as wide
      // as they are high.
      float d = std::sqrt(rx * rx + (ry * 3.6f) * (ry * 3.6f));
      bool isFront = ry > 0;
      // A positive distance means outside, so the half not wanted in this pass stays unpainted.
      if (isFront != front) return 1.f;
      // With r = 200 the band runs from 246 to 414 pixels along its long axis, clear of the
      // globe's side.
      return std::fabs(d - r * 1.65f) - r * 0.42f;
    }, [=](float x, float y) {
      float dx = x - cx, dy = y - cy;
      float rx = dx * std::cos(tilt) + dy * std::sin(tilt), ry = -dx * std::sin(tilt) + dy * std::cos(tilt);
      float d = std::sqrt(rx * rx + (ry * 3.6f) * (ry * 3.6f)) / r;
      float bands = 0.5f + 0.5f * std::sin(d * 60.f) * std::sin(d * 23.f);
      // A dark division: the ring is fully transparent within 0.02 of 1.75 radii and back to its
      // normal strength 0.035 away.
      float gap = smoothstep(0.02f, 0.035f, std::fabs(d - 1.75f));
      return rgb(220, 196, 150, (0.35f + 0.5f * bands) * gap);
    });
  };
  ring(false);
  planet(c, cx, cy, r, {-0.8f, -0.4f}, [](float lon, float lat) {
    float band = std::sin(lat * 14.f + fractalNoise(lon * 2, lat * 3, 3, 31) * 2.f);
    return mix(rgb(214, 184, 130), rgb(170, 130, 80), 0.5f + 0.5f * band);
  }, rgb(255, 230, 180), tilt);
  ring(true);
}

void jupiterPicture(Canvas& c) {
  deepSpace(c, 4, rgb(12, 8, 14), rgb(3, 3, 8));
  stars(c, 14, 1000);
  planet(c, 300, 640, 300, {-0.6f, -0.5f}, [](float lon, float lat) {
    // Latitude is scaled more than longitude, which draws the noise out along the bands.
    float swirl = fractalNoise(lon * 3.f, lat * 10.f, 4, 41);
    float band = std::sin(lat * 11.f + swirl * 3.f);
    Rgba col = mix(rgb(236, 214, 180), rgb(176, 110, 64), 0.5f + 0.5f * band);
    // The heavier weight on latitude makes the spot about 2.5 times as wide as it is high.
    float spot = std::sqrt((lon - 0.4f) * (lon - 0.4f) * 2.2f + (lat - 0.35f) * (lat - 0.35f) * 14.f);
    return mix(col, rgb(190, 80, 50), smoothstep(0.32f, 0.18f, spot));
  }, rgb(255, 220, 180), 0.12f);
}

void moonPicture(Canvas& c, uint32_t seed, float cx, float cy, float r, Point light) {
  deepSpace(c, seed, rgb(8, 10, 18), rgb(2, 2, 6));
  stars(c, seed + 50, 1200);
  Rng rng(seed);
  struct Crater {
    float lon, lat, size;
  };
  std::vector<Crater> craters;
  // Braces evaluate the draws from left to right, so a seed gives the same craters with any
  // compiler.
  for (int i = 0; i < 40; ++i) craters.push_back({rng.range(-1.5f, 1.5f), rng.range(-1.3f, 1.3f), rng.range(0.04f, 0.18f)});
  planet(c, cx, cy, r, light, [craters, seed](float lon, float lat) {
    float n = fractalNoise(lon * 4.f, lat * 4.f, 5, seed);
    Rgba col = mix(rgb(110, 110, 114), rgb(200, 198, 192), n);
    float maria = fractalNoise(lon * 1.5f + 7, lat * 1.5f, 3, seed + 1);
    col = mix(col, rgb(80, 82, 90), smoothstep(0.55f, 0.7f, maria) * 0.7f);
    for (auto& k : craters) {
      float d = std::sqrt((lon - k.lon) * (lon - k.lon) + (lat - k.lat) * (lat - k.lat)) / k.size;
      if (d < 1.2f) {
        // Distance is in crater sizes. The floor is darkest at the centre, -0.18, and the raised
        // rim is brightest at 0.85 and fades to nothing at 1.2. Overlapping craters add up, as
        // each shades the result of the last.
        col = shade(col, d < 0.85f ? -0.18f * (1 - d) : 0.2f * (1.2f - d) / 0.35f);
      }
    }
    return col;
  }, rgb(200, 210, 230));
}

void nebulaPicture(Canvas& c, uint32_t seed, Rgba a, Rgba b) {
  deepSpace(c, seed, rgb(6, 6, 16), rgb(2, 2, 8));
  c.fillAll([=](float x, float y) {
    float n1 = fractalNoise(x / 240.f, y / 240.f, 6, seed);
    float n2 = fractalNoise(x / 160.f + 30, y / 160.f, 5, seed + 9);
    float cloud = smoothstep(0.42f, 0.8f, n1);
    Rgba col = mix(a, b, smoothstep(0.3f, 0.7f, n2));
    float dust = smoothstep(0.55f, 0.75f, fractalNoise(x / 90.f, y / 90.f, 4, seed + 3));
    col = shade(col, -0.6f * dust);
    // Where n1 is below 0.42 the cloud is transparent and the sky shows through. The stars come
    // afterwards, so they shine over the cloud.
    return withAlpha(col, cloud * 0.85f);
  });
  stars(c, seed + 70, 1300);
}

void galaxyPicture(Canvas& c, uint32_t seed, float tilt, float turn, Rgba core, Rgba arms) {
  deepSpace(c, seed, rgb(4, 5, 14), rgb(1, 2, 6));
  stars(c, seed + 80, 900);
  const float cx = 400, cy = 640;
  c.fillAll([=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    float rx = dx * std::cos(turn) + dy * std::sin(turn);
    // Dividing by tilt flattens the disc: 0.45 makes it 0.45 times as high as it is wide. It must
    // not be 0.
    float ry = (-dx * std::sin(turn) + dy * std::cos(turn)) / tilt;
    float d = std::sqrt(rx * rx + ry * ry) / 360.f;
    float ang = std::atan2(ry, rx);
    // Doubling the angle gives two arms, and the logarithm winds them into a spiral. Adding 0.05
    // keeps the logarithm finite at the centre.
    float spiral = 0.5f + 0.5f * std::cos(2.f * (ang - 3.2f * std::log(d + 0.05f)));
    float n = fractalNoise(x / 50.f, y / 50.f, 4, seed);
    float armLight = std::pow(spiral, 3.f) * std::exp(-d * 2.6f) * (0.6f + 0.8f * n);
    // The core is small: 0.55 at a tenth of the 360 pixel unit and under 0.01 at three tenths.
    float bulge = std::exp(-d * d * 60.f);
    Rgba col = mix(arms, core, clamp01(bulge * 1.4f));
    return withAlpha(col, clamp01(armLight * 1.3f + bulge));
  });
}

}  // namespace

void addSpaceBackgrounds(AssetTable& t) {
  auto add = [&](const std::string& name, Painter p) { t.image(kFolder + name + ".jpg", kW, kH, std::move(p)); };
  add("sun1", sunPicture);
  add("earth1", earthPicture);
  add("saturn1", saturnPicture);
  add("jupiter1", jupiterPicture);
  const std::vector<std::tuple<float, float, float, Point>> moons{
      {400, 640, 300, {-0.7f, -0.5f}}, {560, 380, 220, {0.8f, -0.3f}}, {250, 900, 260, {-0.2f, -0.9f}},
      {650, 1050, 380, {-0.9f, 0.1f}}, {400, 300, 180, {0.5f, 0.6f}},  {300, 560, 340, {0.9f, -0.6f}}};
  // The count must match the rows of the table, and the name is one more than the index.
  for (int i = 0; i < 6; ++i) {
    // Named copies: clang 14 cannot capture structured bindings.
    auto [x, y, r, light] = moons[size_t(i)];
    add("moon" + std::to_string(i + 1), [=, x = x, y = y, r = r, light = light](Canvas& c) {
      moonPicture(c, 60u + uint32_t(i), x, y, r, light);
    });
  }
  const std::vector<std::pair<Rgba, Rgba>> nebulae{{rgb(200, 60, 150), rgb(60, 80, 220)},  {rgb(40, 180, 160), rgb(40, 60, 180)},
                                                   {rgb(230, 110, 40), rgb(160, 30, 80)},  {rgb(110, 60, 220), rgb(220, 90, 200)},
                                                   {rgb(60, 140, 255), rgb(30, 200, 140)}};
  for (int i = 0; i < 5; ++i)
    add("nebula" + std::to_string(i + 1), [=, colours = nebulae[size_t(i)]](Canvas& c) {
      // Steps of 7 keep the noise seeds of the nebulae apart: the first uses 80, 83 and 89, the
      // second 87, 90 and 96.
      nebulaPicture(c, 80u + uint32_t(i) * 7u, colours.first, colours.second);
    });
  const std::vector<std::tuple<float, float, Rgba, Rgba>> galaxies{
      {0.45f, 0.5f, rgb(255, 240, 210), rgb(120, 160, 255)}, {0.8f, -0.3f, rgb(255, 220, 180), rgb(200, 120, 255)},
      {0.3f, 1.1f, rgb(255, 245, 230), rgb(90, 200, 255)},   {0.6f, 2.2f, rgb(255, 210, 160), rgb(255, 140, 120)},
      {0.95f, 0.9f, rgb(240, 240, 255), rgb(100, 230, 200)}};
  for (int i = 0; i < 5; ++i) {
    auto [tilt, turn, core, arms] = galaxies[size_t(i)];
    add("galaxy" + std::to_string(i + 1), [=, tilt = tilt, turn = turn, core = core, arms = arms](Canvas& c) {
      galaxyPicture(c, 90u + uint32_t(i) * 5u, tilt, turn, core, arms);
    });
  }
}

}  // namespace assetgen
