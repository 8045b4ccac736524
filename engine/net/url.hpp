#pragma once
#include <string>

namespace eng {

// True for an absolute http:// or https:// address with a host, as libcurl (which sends the
// requests) parses it; false for every address when libcurl cannot be opened.
bool isHttpUrl(const std::string& url);
// The address as libcurl parses it, without user information, login options, query and fragment,
// for log lines: those parts can carry tokens.
std::string urlForLog(const std::string& url);
// True where secrets may travel to the address: https, or plain http to this machine's own loopback
// host (127.0.0.1, localhost or [::1]) as libcurl reads the host, so user information such as
// "http://localhost:80@elsewhere/" never passes for this machine.
bool mayCarrySecrets(const std::string& url);
// Percent-encodes one path segment (everything but unreserved characters).
std::string escapePathSegment(const std::string& segment);
// A name that stays inside a folder: not empty, no slash, not "." or "..", no control characters.
bool isPlainFileName(const std::string& name);

}  // namespace eng
