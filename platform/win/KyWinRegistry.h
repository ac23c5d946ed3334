// KyWinRegistry.h - the registry: keys and typed values under two roots,
// kept as one ".reg" text file per root in the folder QOR_REGISTRY_DIR
// (default $XDG_CONFIG_HOME/qor, without it ~/.config/qor). A change is
// written to disk at once, except inside a batch and for a default that a
// read records (KyWinRegistryBatch.h).
#pragma once
#include "KyWinTypes.h"
#include <memory>

/// An open key. Close every handle that an open or create call hands out.
using HKEY = struct KyRegKeyHandle*;
/// Access rights asked for when a key is opened.
using REGSAM = DWORD;

/// The two roots; always open, closing them does nothing.
extern const HKEY HKEY_CURRENT_USER;
extern const HKEY HKEY_LOCAL_MACHINE;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

/// Value types. Texts are stored with their terminating zero; a multi-text
/// is a run of terminated texts ended by one more zero.
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

/// What `kyRegCreateKey` found.
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

/// Results of every call.
inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2; // no such key or value
inline constexpr LONG ERROR_ACCESS_DENIED = 5;  // right not granted, or key has sub-keys
inline constexpr LONG ERROR_INVALID_HANDLE = 6; // closed, unknown or forgotten handle
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;     // buffer too small; the size says what is needed
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259; // enumeration index past the end
inline constexpr LONG ERROR_CANTWRITE = 1013;    // the file could not be written; nothing changed
inline constexpr LONG ERROR_KEY_DELETED = 1018;  // the open key has been deleted meanwhile

/// Opens `subKey` (backslash-separated, null or "" for `key` itself) below
/// `key`. Names compare without regard to ASCII case.
LONG kyRegOpenKey(HKEY key, const char* subKey, REGSAM access, HKEY* result);
/// Opens `subKey`, creating it and any missing key above it; creating needs
/// KEY_CREATE_SUB_KEY on `key`. `disposition` (may be null) tells which happened.
LONG kyRegCreateKey(HKEY key, const char* subKey, REGSAM access, HKEY* result,
                    DWORD* disposition = nullptr);
LONG kyRegCloseKey(HKEY key);

/// Reads a value (null or "" name: the default value). `type`, `data` and
/// `size` may each be null; `size` holds the buffer's size and gets the
/// value's. A too small buffer gives ERROR_MORE_DATA with the needed size.
LONG kyRegQueryValue(HKEY key, const char* name, DWORD* type, BYTE* data, DWORD* size);
/// Writes a value of any type from `size` bytes; needs KEY_SET_VALUE.
LONG kyRegSetValue(HKEY key, const char* name, DWORD type, const BYTE* data, DWORD size);
/// Deletes a value; needs KEY_SET_VALUE.
LONG kyRegDeleteValue(HKEY key, const char* name);
/// Deletes `subKey`, which must have no sub-keys (else ERROR_ACCESS_DENIED);
/// needs KEY_CREATE_SUB_KEY on `key`, as it changes `key`'s list of sub-keys.
LONG kyRegDeleteKey(HKEY key, const char* subKey);

/// Name of the sub-key at `index`, in case-insensitive order of names.
/// `nameSize` holds the buffer's size in characters and gets the name's
/// length; too small: ERROR_MORE_DATA with the size needed, terminator included.
LONG kyRegEnumKey(HKEY key, DWORD index, char* name, DWORD* nameSize);
/// Name of the value at `index`, in the order the values were first set,
/// and as `kyRegQueryValue` its type and data (each may be null).
LONG kyRegEnumValue(HKEY key, DWORD index, char* name, DWORD* nameSize, DWORD* type, BYTE* data,
                    DWORD* dataSize);

/// Forgets everything in memory, including every open key except the roots,
/// and takes the folder from the environment anew; the files are read again on
/// next use.
void kyRegReload();
/// The folder of the registry files now in use (valid until the next reload).
const char* kyRegDirectory();

/// Closes a key when it goes out of scope.
struct KyRegKeyCloser {
  void operator()(HKEY key) const { kyRegCloseKey(key); }
};
using KyRegKeyPtr = std::unique_ptr<KyRegKeyHandle, KyRegKeyCloser>;
