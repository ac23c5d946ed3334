// KyComUrlDownload.cpp - the URL download over libcurl: the address checked
// against the hosts this platform may reach, the data written to a file
// beside the destination and renamed over it once whole.
#include "KyComUrlDownload.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <limits>
#include <memory>
#include <string>

namespace {

/// libcurl, loaded at the first download: linked, it and the some twenty-five
/// libraries it needs would load into every program of the host, and every
/// module loaded after them would search them for each of its symbols.
struct CurlLibrary {
  decltype(&curl_global_init) globalInit;
  decltype(&curl_url) url;
  decltype(&curl_url_cleanup) urlCleanup;
  decltype(&curl_url_get) urlGet;
  decltype(&curl_url_set) urlSet;
  decltype(&curl_free) free;
  decltype(&curl_easy_init) easyInit;
  decltype(&curl_easy_cleanup) easyCleanup;
  decltype(&curl_easy_setopt) easySetopt;
  decltype(&curl_easy_getinfo) easyGetinfo;
  decltype(&curl_easy_perform) easyPerform;
};

template <typename Function> bool bind(void* library, const char* name, Function& function)
{
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

/// Loads and sets up the library once; it stays loaded for the process's
/// life, as its global state must. Null when it cannot be loaded.
const CurlLibrary* loadCurl()
{
  // The run-time name of libcurl's interface, unchanged since version 7.16.
  void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library)
    return nullptr;
  static CurlLibrary curl;
  const bool bound =
      bind(library, "curl_global_init", curl.globalInit) && bind(library, "curl_url", curl.url) &&
      bind(library, "curl_url_cleanup", curl.urlCleanup) &&
      bind(library, "curl_url_get", curl.urlGet) && bind(library, "curl_url_set", curl.urlSet) &&
      bind(library, "curl_free", curl.free) && bind(library, "curl_easy_init", curl.easyInit) &&
      bind(library, "curl_easy_cleanup", curl.easyCleanup) &&
      bind(library, "curl_easy_setopt", curl.easySetopt) &&
      bind(library, "curl_easy_getinfo", curl.easyGetinfo) &&
      bind(library, "curl_easy_perform", curl.easyPerform);
  if (!bound || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
    return nullptr;
  return &curl;
}

const CurlLibrary* curlLibrary()
{
  static const CurlLibrary* const curl = loadCurl();
  return curl;
}

/// The loaded library; only called once curlLibrary() has answered it.
const CurlLibrary& libcurl()
{
  return *curlLibrary();
}

struct CurlUrlFree {
  void operator()(CURLU* url) const { libcurl().urlCleanup(url); }
};
struct CurlFree {
  void operator()(CURL* handle) const { libcurl().easyCleanup(handle); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlFree>;
using Curl = std::unique_ptr<CURL, CurlFree>;

// Each piece handed to the callback is this large at most: big enough that a
// large file costs few calls, small enough that progress still moves.
constexpr long kPieceBytes = 256 * 1024;

std::string lowered(std::string text)
{
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string urlPart(CURLU* url, CURLUPart which)
{
  char* text = nullptr;
  if (libcurl().urlGet(url, which, &text, 0) != CURLUE_OK || !text)
    return {};
  std::string out = text;
  libcurl().free(text);
  return out;
}

bool isLoopbackHost(const std::string& host)
{
  if (host == "localhost" || host == "[::1]")
    return true;
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

/// Parses the address into `url`; a plain absolute path is a file address,
/// its characters taken as they are.
HRESULT parseAddress(const char* address, CURLU* url)
{
  if (address[0] == '/') {
    if (libcurl().urlSet(url, CURLUPART_SCHEME, "file", 0) != CURLUE_OK ||
        libcurl().urlSet(url, CURLUPART_PATH, address, CURLU_URLENCODE) != CURLUE_OK)
      return INET_E_INVALID_URL;
    return S_OK;
  }
  if (libcurl().urlSet(url, CURLUPART_URL, address, CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
    return INET_E_INVALID_URL;
  const std::string scheme = lowered(urlPart(url, CURLUPART_SCHEME));
  if (scheme == "file")
    return S_OK;
  if (scheme != "http" && scheme != "ftp")
    return INET_E_UNKNOWN_PROTOCOL;
  return isLoopbackHost(lowered(urlPart(url, CURLUPART_HOST))) ? S_OK : INET_E_SECURITY_PROBLEM;
}

/// A file beside the destination that goes again unless it is kept.
class PartFile {
public:
  explicit PartFile(const std::string& destination)
  {
    static std::atomic<unsigned> counter = 0;
    for (int attempt = 0; attempt < 100 && !mFile; ++attempt) {
      mPath = destination + ".part" + std::to_string(::getpid()) + "-" +
              std::to_string(counter.fetch_add(1));
      const int fd = ::open(mPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd >= 0)
        mFile = ::fdopen(fd, "wb");
      else if (errno != EEXIST)
        break;
    }
  }
  ~PartFile()
  {
    if (mFile)
      std::fclose(mFile);
    if (!mKept && !mPath.empty())
      std::remove(mPath.c_str());
  }
  PartFile(const PartFile&) = delete;
  PartFile& operator=(const PartFile&) = delete;
  FILE* file() const { return mFile; }
  /// Closes the file and renames it to the destination; false when either fails.
  bool keepAs(const std::string& destination)
  {
    const bool closed = std::fclose(std::exchange(mFile, nullptr)) == 0;
    mKept = closed && std::rename(mPath.c_str(), destination.c_str()) == 0;
    return mKept;
  }

private:
  std::string mPath;
  FILE* mFile = nullptr;
  bool mKept = false;
};

ULONG clampedCount(curl_off_t count)
{
  return static_cast<ULONG>(std::clamp<curl_off_t>(count, 0, std::numeric_limits<ULONG>::max()));
}

/// One running transfer, as the write function sees it.
struct Transfer {
  CURL* curl = nullptr;
  FILE* out = nullptr;
  IBindStatusCallback* callback = nullptr;
  curl_off_t received = 0;
  bool begun = false;
  bool aborted = false;
  bool writeFailed = false;

  /// Tells the callback; false when it asks to stop.
  bool tell(ULONG status)
  {
    if (!callback)
      return true;
    curl_off_t total = -1;
    libcurl().easyGetinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
    // An unknown length is told as 0, as the data's end is not known.
    const ULONG max = total < 0 ? 0 : clampedCount(std::max(total, received));
    if (FAILED(callback->OnProgress(clampedCount(received), max, status, nullptr)))
      aborted = true;
    return !aborted;
  }
  bool begin()
  {
    if (begun)
      return true;
    begun = true;
    return tell(BINDSTATUS_BEGINDOWNLOADDATA);
  }
};

size_t onData(char* data, size_t size, size_t count, void* user)
{
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  if (!transfer.begin())
    return 0;
  if (std::fwrite(data, 1, bytes, transfer.out) != bytes) {
    transfer.writeFailed = true;
    return 0;
  }
  transfer.received += static_cast<curl_off_t>(bytes);
  return transfer.tell(BINDSTATUS_DOWNLOADINGDATA) ? bytes : 0;
}

HRESULT resultOf(CURLcode code, const Transfer& transfer, const std::string& scheme)
{
  if (transfer.aborted)
    return E_ABORT;
  if (transfer.writeFailed)
    return E_ACCESSDENIED;
  long response = 0;
  libcurl().easyGetinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &response);
  switch (code) {
  case CURLE_OK:
    // Redirections are not followed, so any answer but a success is a failure.
    return scheme == "http" && (response < 200 || response > 299) ? INET_E_DOWNLOAD_FAILURE : S_OK;
  case CURLE_HTTP_RETURNED_ERROR:
    return response == 404 || response == 410 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
  case CURLE_COULDNT_CONNECT:
  case CURLE_COULDNT_RESOLVE_HOST:
    return INET_E_CANNOT_CONNECT;
  case CURLE_FILE_COULDNT_READ_FILE:
  case CURLE_REMOTE_FILE_NOT_FOUND:
    return INET_E_RESOURCE_NOT_FOUND;
  case CURLE_UNSUPPORTED_PROTOCOL:
    return INET_E_UNKNOWN_PROTOCOL;
  case CURLE_URL_MALFORMAT:
    return INET_E_INVALID_URL;
  default:
    return INET_E_DOWNLOAD_FAILURE;
  }
}

void setOptions(CURL* handle, CURLU* url, Transfer& transfer)
{
  libcurl().easySetopt(handle, CURLOPT_CURLU, url);
  libcurl().easySetopt(handle, CURLOPT_PROTOCOLS_STR, "file,http,ftp");
  // A proxy from the environment would take loopback addresses elsewhere.
  libcurl().easySetopt(handle, CURLOPT_NOPROXY, "*");
  libcurl().easySetopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
  libcurl().easySetopt(handle, CURLOPT_FAILONERROR, 1L);
  libcurl().easySetopt(handle, CURLOPT_NOSIGNAL, 1L);
  libcurl().easySetopt(handle, CURLOPT_BUFFERSIZE, kPieceBytes);
  // A server that stops sending must not hold the caller for ever.
  libcurl().easySetopt(handle, CURLOPT_CONNECTTIMEOUT, 10L);
  libcurl().easySetopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
  libcurl().easySetopt(handle, CURLOPT_LOW_SPEED_TIME, 30L);
  libcurl().easySetopt(handle, CURLOPT_WRITEFUNCTION, &onData);
  libcurl().easySetopt(handle, CURLOPT_WRITEDATA, &transfer);
}

HRESULT transfer(CURLU* url, const std::string& destination, IBindStatusCallback* callback)
{
  Curl handle(libcurl().easyInit());
  if (!handle)
    return E_OUTOFMEMORY;
  PartFile part(destination);
  if (!part.file())
    return E_ACCESSDENIED;
  Transfer state;
  state.curl = handle.get();
  state.out = part.file();
  state.callback = callback;
  setOptions(handle.get(), url, state);
  if (!state.tell(BINDSTATUS_CONNECTING))
    return E_ABORT;
  const CURLcode code = libcurl().easyPerform(handle.get());
  const HRESULT result = resultOf(code, state, lowered(urlPart(url, CURLUPART_SCHEME)));
  if (FAILED(result))
    return result;
  if (!state.begin() || !state.tell(BINDSTATUS_ENDDOWNLOADDATA))
    return E_ABORT;
  return part.keepAs(destination) ? S_OK : E_ACCESSDENIED;
}

} // namespace

HRESULT URLDownloadToFileA(IUnknown*, const char* url, const char* destination, DWORD,
                           IBindStatusCallback* callback)
{
  if (!url || !*url || !destination || !*destination)
    return E_INVALIDARG;
  // Without libcurl no address can be read, not even a file's.
  if (!curlLibrary())
    return INET_E_DOWNLOAD_FAILURE;
  CurlUrl parsed(libcurl().url());
  if (!parsed)
    return E_OUTOFMEMORY;
  if (const HRESULT hr = parseAddress(url, parsed.get()); FAILED(hr))
    return hr;
  if (callback && FAILED(callback->OnStartBinding(0, nullptr)))
    return E_ABORT;
  const HRESULT result = transfer(parsed.get(), destination, callback);
  if (callback)
    callback->OnStopBinding(result, nullptr);
  return result;
}
