#pragma once

// The maker's web site, opened from the about menu and the about box.
inline const char* const kWebSite = "https://www.kavio.example";
// Its download page, opened when the software centre is not installed.
inline const char* const kDownloadPage = "https://www.kavio.example/download";
