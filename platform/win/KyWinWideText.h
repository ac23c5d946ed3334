// KyWinWideText.h - multi-byte text to wide text and back. The multi-byte
// code pages here are all UTF-8 (as every text of the family is), wide text
// holds one code point a character.
#pragma once
#include <string>

#include "KyWinTypes.h"

using WCHAR = wchar_t;

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_UTF8 = 65001;
/// Refuse text with a byte sequence that is no character instead of putting
/// U+FFFD in its place.
inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x8;

/// Converts `length` bytes (-1: up to and with the terminating zero) into
/// `wide`; with `wideLength` 0 only counts. Answers the characters written
/// (or needed), 0 for an unknown code page, a null text, a buffer too small
/// or, with MB_ERR_INVALID_CHARS, a broken sequence.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int length, WCHAR* wide,
                        int wideLength);
/// The way back; characters beyond Unicode become '?'.
int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wide, int wideLength, char* text,
                        int length, const char* defaultChar, int* usedDefault);

/// Both as strings, for the family's own callers.
std::wstring kyWinWide(const std::string& text);
std::string kyWinMultiByte(const std::wstring& wide);
