#pragma once

#include "http/upload_folder.h"

#include <chrono>
#include <restinio/all.hpp>
#include <string_view>

namespace fulvane::http {

inline constexpr std::string_view kUploadsPrefix = "uploads/";

// Answers a request for a stored photo, logo or video ("uploads/..." below the
// API prefix) on the I/O thread: the file is streamed from disk in chunks.
// No token is asked for: the app's image loader sends none, and stored names
// are random, so a file cannot be found by guessing. Anything but a GET of an
// existing file gets a JSON error.
restinio::request_handling_status_t serveUpload(const restinio::request_handle_t& request,
                                                const UploadFolder& folder,
                                                std::string_view relative,
                                                std::chrono::steady_clock::time_point started);

} // namespace fulvane::http
