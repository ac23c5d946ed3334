// KyComUrlDownload.h - the URL download into a file with a caller's status
// callback. Addresses are file addresses ("file:///path" or a plain absolute
// path) and HTTP or FTP addresses of this machine's loopback host; any other
// host is refused, since this platform reaches no network beyond it.
#pragma once
#include "KyComVariant.h"

inline constexpr HRESULT INET_E_INVALID_URL = kyHresult(0x800C0002);
inline constexpr HRESULT INET_E_CANNOT_CONNECT = kyHresult(0x800C0004);
inline constexpr HRESULT INET_E_RESOURCE_NOT_FOUND = kyHresult(0x800C0005);
inline constexpr HRESULT INET_E_DOWNLOAD_FAILURE = kyHresult(0x800C0008);
inline constexpr HRESULT INET_E_UNKNOWN_PROTOCOL = kyHresult(0x800C000D);
inline constexpr HRESULT INET_E_SECURITY_PROBLEM = kyHresult(0x800C000E);

/// Status codes of IBindStatusCallback::OnProgress, in the order a download gives them.
enum : ULONG {
  BINDSTATUS_FINDINGRESOURCE = 1,
  BINDSTATUS_CONNECTING = 2,
  BINDSTATUS_BEGINDOWNLOADDATA = 4,
  BINDSTATUS_DOWNLOADINGDATA = 5,
  BINDSTATUS_ENDDOWNLOADDATA = 6,
};

struct IBinding;
struct BINDINFO;
struct FORMATETC;
struct STGMEDIUM;

/// What a binding tells its caller as it goes. A failed result from
/// OnProgress aborts the download (E_ABORT).
struct IBindStatusCallback : IUnknown {
  static constexpr IID iid = {
      0x79EAC9C1, 0xBAF9, 0x11CE, {0x8C, 0x82, 0x00, 0xAA, 0x00, 0x4B, 0xA9, 0x0B}};
  virtual HRESULT OnStartBinding(DWORD reserved, IBinding* binding) = 0;
  virtual HRESULT GetPriority(LONG* priority) = 0;
  virtual HRESULT OnLowResource(DWORD reserved) = 0;
  virtual HRESULT OnProgress(ULONG progress, ULONG progressMax, ULONG statusCode,
                             const OLECHAR* statusText) = 0;
  virtual HRESULT OnStopBinding(HRESULT result, const OLECHAR* error) = 0;
  virtual HRESULT GetBindInfo(DWORD* flags, BINDINFO* info) = 0;
  virtual HRESULT OnDataAvailable(DWORD flags, DWORD size, FORMATETC* format,
                                  STGMEDIUM* medium) = 0;
  virtual HRESULT OnObjectAvailable(REFIID iid, IUnknown* object) = 0;
};

/// Downloads `url` into the file `destination`, telling `callback` (when
/// given) the start, each piece of data as it arrives and the end. The file
/// is written whole or not at all: a failure leaves an earlier file there
/// as it was. S_OK; E_INVALIDARG without an address or destination;
/// INET_E_INVALID_URL, INET_E_UNKNOWN_PROTOCOL (schemes other than file,
/// http and ftp), INET_E_SECURITY_PROBLEM (a host other than the loopback
/// host), INET_E_CANNOT_CONNECT, INET_E_RESOURCE_NOT_FOUND (no such file, or
/// an HTTP 404), INET_E_DOWNLOAD_FAILURE (another failed transfer),
/// E_ACCESSDENIED (the destination can't be written) or E_ABORT.
HRESULT URLDownloadToFileA(IUnknown* caller, const char* url, const char* destination,
                           DWORD reserved, IBindStatusCallback* callback);
