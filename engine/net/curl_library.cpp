/*
 * Fills the table of libcurl functions from the shared library and sets libcurl up, once per
 * process. Callers reach everything through curlLibrary, whose first call does the work.
 */
#include "engine/net/curl_library.hpp"

#include "engine/system/shared_library.hpp"

namespace eng {

namespace {
// Binding stops at the first function that is missing, and the set-up runs only when all were
// found, so a true result means that every pointer can be called.
bool bind(SharedLibrary& file, CurlLibrary& c) {
  if (!(file.bind(c.global_init, "curl_global_init") && file.bind(c.free, "curl_free") &&
        file.bind(c.easy_init, "curl_easy_init") && file.bind(c.easy_setopt, "curl_easy_setopt") &&
        file.bind(c.easy_getinfo, "curl_easy_getinfo") && file.bind(c.easy_cleanup, "curl_easy_cleanup") &&
        file.bind(c.easy_strerror, "curl_easy_strerror") && file.bind(c.slist_append, "curl_slist_append") &&
        file.bind(c.slist_free_all, "curl_slist_free_all") && file.bind(c.multi_init, "curl_multi_init") &&
        file.bind(c.multi_add_handle, "curl_multi_add_handle") &&
        file.bind(c.multi_remove_handle, "curl_multi_remove_handle") &&
        file.bind(c.multi_perform, "curl_multi_perform") && file.bind(c.multi_info_read, "curl_multi_info_read") &&
        file.bind(c.multi_poll, "curl_multi_poll") && file.bind(c.multi_wakeup, "curl_multi_wakeup") &&
        file.bind(c.multi_cleanup, "curl_multi_cleanup") && file.bind(c.url, "curl_url") &&
        file.bind(c.url_set, "curl_url_set") && file.bind(c.url_get, "curl_url_get") &&
        file.bind(c.url_cleanup, "curl_url_cleanup")))
    return false;
  // libcurl's process-wide set-up comes before any other of its calls, once.
  if (c.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) return true;
  c.error = "libcurl could not set itself up";
  return false;
}
}  // namespace

const CurlLibrary& curlLibrary() {
  // The language runs this initialiser once even when threads race to it, and the others wait. A
  // failure is kept too: later calls return the same record without trying again.
  static const CurlLibrary library = openLibrary<CurlLibrary>("libcurl.so.4", bind);
  return library;
}

}  // namespace eng
