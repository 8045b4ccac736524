#include "engine/net/url.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/net/curl_library.hpp"

namespace eng {

namespace {
// Handles are made only once libcurl has opened (parseHttpUrl sees to it).
const CurlLibrary& curl() { return curlLibrary(); }

struct CurlUrlFree {
  void operator()(CURLU* handle) const { curl().url_cleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlFree>;

std::string part(CURLU* handle, CURLUPart which) {
  char* value = nullptr;
  if (curl().url_get(handle, which, &value, 0) != CURLUE_OK || !value) return {};
  std::string text = value;
  curl().free(value);
  return text;
}

// The scheme is followed by "//" and the host itself. libcurl, as a browser does, also reads a
// host out of "http:/host/x" and "http:///host/x"; such an address names none as it is written.
bool writesItsHost(const std::string& url, const std::string& scheme) {
  const std::size_t host = scheme.size() + 3;
  return url.size() > host && url.compare(scheme.size(), 3, "://") == 0 && url[host] != '/';
}

// The address as libcurl, which sends the requests, reads it; null unless it is an absolute
// http or https address with a host. Without libcurl no address is one: none could be fetched.
CurlUrl parseHttpUrl(const std::string& url) {
  if (url.find('\0') != std::string::npos || !curl().ok) return nullptr;
  CurlUrl handle(curl().url());
  if (!handle || curl().url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return nullptr;
  const std::string scheme = part(handle.get(), CURLUPART_SCHEME);
  if (scheme != "http" && scheme != "https") return nullptr;
  if (part(handle.get(), CURLUPART_HOST).empty() || !writesItsHost(url, scheme)) return nullptr;
  return handle;
}
}  // namespace

bool isHttpUrl(const std::string& url) { return parseHttpUrl(url) != nullptr; }

std::string urlForLog(const std::string& url) {
  CurlUrl handle = parseHttpUrl(url);
  if (!handle) return "(not an http address)";
  for (CURLUPart secret : {CURLUPART_USER, CURLUPART_PASSWORD, CURLUPART_OPTIONS, CURLUPART_QUERY, CURLUPART_FRAGMENT})
    curl().url_set(handle.get(), secret, nullptr, 0);
  return part(handle.get(), CURLUPART_URL);
}

bool mayCarrySecrets(const std::string& url) {
  CurlUrl handle = parseHttpUrl(url);
  if (!handle) return false;
  if (part(handle.get(), CURLUPART_SCHEME) == "https") return true;
  std::string host = part(handle.get(), CURLUPART_HOST);
  std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string escapePathSegment(const std::string& segment) {
  static const char* hex = "0123456789ABCDEF";
  // A bare "." or ".." would be taken as a step through the path, so their dots are encoded too.
  bool dotsOnly = segment == "." || segment == "..";
  std::string out;
  for (unsigned char c : segment) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '~' || (c == '.' && !dotsOnly)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

bool isPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace eng
