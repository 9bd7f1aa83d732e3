// libcurl's functions, opened on first use (engine/platform/lazy_library.h).
// Without the library, handles cannot be made and every call fails; the
// error text of a failed call is the reason the library is missing.
#define CURL_DISABLE_TYPECHECK  // the option setter is defined here, not called
#include <curl/curl.h>

#include <cstdarg>

#include "engine/platform/lazy/lazy_function.h"

namespace {

engine::LazyLibrary& Library() {
  static engine::LazyLibrary library("libcurl.so.4");
  return library;
}

}  // namespace

LANECUTTER_LAZY_FUNCTION(Library, CURLcode, curl_global_init, (long flags), (flags), return CURLE_FAILED_INIT)
LANECUTTER_LAZY_FUNCTION(Library, void, curl_global_cleanup, (void), (), return)
LANECUTTER_LAZY_FUNCTION(Library, const char*, curl_easy_strerror, (CURLcode code), (code), return reason.c_str())
LANECUTTER_LAZY_FUNCTION(Library, CURL*, curl_easy_init, (void), (), return nullptr)
LANECUTTER_LAZY_FUNCTION(Library, void, curl_easy_cleanup, (CURL * curl), (curl), return)
LANECUTTER_LAZY_FUNCTION(Library, curl_slist*, curl_slist_append, (curl_slist * list, const char* data), (list, data),
                         return nullptr)
LANECUTTER_LAZY_FUNCTION(Library, void, curl_slist_free_all, (curl_slist * list), (list), return)
LANECUTTER_LAZY_FUNCTION(Library, CURLM*, curl_multi_init, (void), (), return nullptr)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_cleanup, (CURLM * multi), (multi), return CURLM_BAD_HANDLE)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_wakeup, (CURLM * multi), (multi), return CURLM_BAD_HANDLE)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_add_handle, (CURLM * multi, CURL* easy), (multi, easy),
                         return CURLM_BAD_HANDLE)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_remove_handle, (CURLM * multi, CURL* easy), (multi, easy),
                         return CURLM_BAD_HANDLE)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_perform, (CURLM * multi, int* running), (multi, running),
                         return CURLM_BAD_HANDLE)
LANECUTTER_LAZY_FUNCTION(Library, CURLMsg*, curl_multi_info_read, (CURLM * multi, int* queued), (multi, queued),
                         return nullptr)
LANECUTTER_LAZY_FUNCTION(Library, CURLMcode, curl_multi_poll,
                         (CURLM * multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs, int* ready),
                         (multi, extra, extraCount, timeoutMs, ready), return CURLM_BAD_HANDLE)

// The two variadic functions take exactly one value after the option, whose
// type the option's number range tells (as libcurl itself reads it).
extern "C" CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
  static const engine::lazy::Resolved<decltype(curl_easy_setopt)> resolved(Library(), "curl_easy_setopt");
  if (!resolved.function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, option);
  CURLcode result;
  if (option < CURLOPTTYPE_OBJECTPOINT) {
    result = resolved.function(curl, option, va_arg(values, long));
  } else if (option < CURLOPTTYPE_FUNCTIONPOINT) {
    result = resolved.function(curl, option, va_arg(values, void*));
  } else if (option < CURLOPTTYPE_OFF_T) {
    result = resolved.function(curl, option, va_arg(values, void (*)()));
  } else if (option < CURLOPTTYPE_BLOB) {
    result = resolved.function(curl, option, va_arg(values, curl_off_t));
  } else {
    result = resolved.function(curl, option, va_arg(values, void*));
  }
  va_end(values);
  return result;
}

extern "C" CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
  static const engine::lazy::Resolved<decltype(curl_easy_getinfo)> resolved(Library(), "curl_easy_getinfo");
  if (!resolved.function) return CURLE_FAILED_INIT;
  va_list values;
  va_start(values, info);
  void* const answer = va_arg(values, void*);  // every query writes through one pointer
  va_end(values);
  return resolved.function(curl, info, answer);
}
