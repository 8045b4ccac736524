#include "engine/net/url.hpp"

#include <algorithm>
#include <cctype>

namespace eng {

namespace {
std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
std::size_t schemeEnd(const std::string& url) {
  std::string l = lower(url.substr(0, 8));
  if (l.rfind("http://", 0) == 0) return 7;
  if (l.rfind("https://", 0) == 0) return 8;
  return std::string::npos;
}
}  // namespace

bool isHttpUrl(const std::string& url) {
  std::size_t start = schemeEnd(url);
  if (start == std::string::npos || start >= url.size()) return false;
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  char first = url[start];
  return first != '/' && first != '?' && first != '#' && first != ':';
}

std::string urlForLog(const std::string& url) {
  std::size_t start = schemeEnd(url);
  if (start == std::string::npos) return "(not an http address)";
  std::string rest = url.substr(start);
  rest = rest.substr(0, rest.find_first_of("?#"));
  std::size_t slash = rest.find('/');
  std::size_t at = rest.rfind('@', slash);
  if (at != std::string::npos) rest = rest.substr(at + 1);
  return url.substr(0, start) + rest;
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
