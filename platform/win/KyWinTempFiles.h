// KyWinTempFiles.h - the folder for temporary files and unique names in it.
#pragma once
#include "KyWinTypes.h"

/// Copies the temporary folder, with a closing '/', into `buffer`: the TMPDIR
/// of the environment, else /tmp. Answers its length; when the buffer is too
/// small (or null), the length it needs with the terminating zero.
DWORD GetTempPathA(DWORD bufferLength, char* buffer);
/// A name in `folder` made of up to three characters of the prefix, four
/// hexadecimal digits and ".TMP". With `unique` 0 the digits are chosen so
/// that no file has that name yet, and the empty file is created, so the name
/// stays the caller's; otherwise they are the low 16 bits of `unique` and no
/// file is made. `name` needs room for 260 characters. Answers the number
/// used; 0, with `name` untouched, when the folder can't take a new file or
/// the low 16 bits of a given `unique` are all zero (0x10000, say).
UINT GetTempFileNameA(const char* folder, const char* prefix, UINT unique, char* name);
