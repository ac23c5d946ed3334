// KyFileIO.h - whole files in and out: a file is replaced whole or not at all,
// and only plain files are read.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyErrorStatus.h"

/// Writes `fileName` through `write` into a temporary of a unique name in the
/// target's folder, synced to disk and renamed over the target (a symbolic link
/// is followed, so the link stays and its target is replaced); the folder is
/// synced after. An existing file keeps its mode. On failure the target is as it
/// was, no temporary is left, and `message` says why (unless `write` set it).
Kymo::ErrorStatus kyWriteFileWhole(const std::string& fileName,
                                   const std::function<Kymo::ErrorStatus(std::ostream&)>& write,
                                   std::string& message);

/// Opens a plain file for reading and answers its descriptor (closed by the
/// caller) and size: a folder, a pipe or a device is refused at once with a
/// message, never waited on.
Kymo::ErrorStatus kyOpenPlainFile(const std::string& fileName, int& fd, std::size_t& size,
                                  std::string& message);
