// QorRegistryValue.h - reading one whole value from an open key; shared by
// the registry classes.
#pragma once
#include "KyWinRegistry.h"
#include <string>
#include <string_view>
#include <vector>

/// What the family asks for when it writes: reading stays allowed.
inline constexpr REGSAM kQorRegistryWriteAccess = KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY;

/// The value's type and bytes; false when it can't be read.
bool qorReadRegistryValue(HKEY key, const char* name, DWORD& type, std::vector<BYTE>& data);
/// The bytes as text, up to the first zero.
std::string qorRegistryText(const std::vector<BYTE>& data);
/// A 32-bit value as the registry keeps it, least significant byte first.
std::vector<BYTE> qorDwordBytes(DWORD value);
/// The text with its closing zero, as the registry keeps a string.
std::vector<BYTE> qorTextBytes(std::string_view text);
/// The 32-bit value of four bytes in the registry's order.
DWORD qorDwordOf(const std::vector<BYTE>& data);
