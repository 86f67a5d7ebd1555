// Helpers for the smoke tests that run a program on a real X server (Xvfb):
// finding the X tools on PATH and reading the screenshots that xwd takes.
#pragma once

#include <optional>
#include <string>

#include "platform/gfx/surface.h"

namespace qf::test {

// The full path of an executable on PATH, or nullopt.
std::optional<std::string> findOnPath(const std::string& name);

// True when xvfb-run, Xvfb and xwd are all installed.
bool xvfbAvailable();

// An X window dump (xwd's "ZPixmap" of 24 or 32 bits a pixel) as a picture;
// nullopt when the file is missing or not such a dump.
std::optional<Surface> readXwd(const std::string& file);

}  // namespace qf::test
