// KyLoopbackHttpServer.h - a small HTTP server on the loopback host for tests
// and timings of downloads: it serves texts by path, one connection at a
// time, and can hold a body half sent until the caller lets it go on.
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

class KyLoopbackHttpServer {
public:
  KyLoopbackHttpServer()
  {
    mListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (mListener < 0 || ::bind(mListener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(mListener, 8) != 0 ||
        ::getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    mPort = ntohs(address.sin_port);
    mThread = std::thread([this] { serve(); });
  }
  ~KyLoopbackHttpServer()
  {
    mStop.store(true);
    if (mThread.joinable())
      mThread.join();
    if (mListener >= 0)
      ::close(mListener);
  }
  KyLoopbackHttpServer(const KyLoopbackHttpServer&) = delete;
  KyLoopbackHttpServer& operator=(const KyLoopbackHttpServer&) = delete;

  /// 0 when the server could not start.
  int port() const { return mPort; }
  std::string url(const std::string& path) const
  {
    return "http://127.0.0.1:" + std::to_string(mPort) + path;
  }
  /// Serves a copy of `body` at `path`; other paths answer 404. The server
  /// keeps its own copy, as it may still be sending a body to a client that
  /// gave up after the caller's text is gone.
  void serve(const std::string& path, std::string_view body)
  {
    auto copy = std::make_shared<const std::string>(body);
    std::lock_guard lock(mLock);
    mBodies[path] = std::move(copy);
  }
  /// Answers `path` with `response` as it stands, head and body, then closes:
  /// for answers a well-behaved server would not give.
  void serveRaw(const std::string& path, const std::string& response)
  {
    std::lock_guard lock(mLock);
    mRaw[path] = response;
  }
  /// Called on the server's thread with the path once half a body is sent;
  /// the rest follows when it returns.
  void setHalfway(std::function<void(const std::string&)> halfway)
  {
    std::lock_guard lock(mLock);
    mHalfway = std::move(halfway);
  }
  /// Paths asked for so far, in order.
  std::string requests() const
  {
    std::lock_guard lock(mLock);
    return mRequests;
  }

private:
  void serve()
  {
    while (!mStop.load()) {
      pollfd waiting{mListener, POLLIN, 0};
      if (::poll(&waiting, 1, 20) <= 0)
        continue;
      const int client = ::accept4(mListener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0)
        continue;
      answer(client);
      ::close(client);
    }
  }
  static bool sendAll(int client, std::string_view data)
  {
    while (!data.empty()) {
      const ssize_t sent = ::send(client, data.data(), data.size(), MSG_NOSIGNAL);
      if (sent <= 0)
        return false;
      data.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
  }
  void answer(int client)
  {
    std::string request;
    char piece[4096];
    while (request.find("\r\n\r\n") == std::string::npos) {
      const ssize_t got = ::recv(client, piece, sizeof piece, 0);
      if (got <= 0)
        return;
      request.append(piece, static_cast<std::size_t>(got));
    }
    const std::size_t start = request.find(' ') + 1;
    const std::string path = request.substr(start, request.find(' ', start) - start);
    std::shared_ptr<const std::string> held;
    std::string raw;
    std::function<void(const std::string&)> halfway;
    {
      std::lock_guard lock(mLock);
      mRequests += path + " ";
      if (const auto it = mRaw.find(path); it != mRaw.end())
        raw = it->second;
      if (const auto it = mBodies.find(path); it != mBodies.end())
        held = it->second;
      halfway = mHalfway;
    }
    if (!raw.empty()) {
      sendAll(client, raw);
      return;
    }
    if (!held) {
      sendAll(client, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      return;
    }
    const std::string_view body = *held;
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n"
                             "Content-Length: " +
                             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n";
    const std::size_t half = body.size() / 2;
    if (!sendAll(client, head) || !sendAll(client, body.substr(0, half)))
      return;
    if (halfway)
      halfway(path);
    sendAll(client, body.substr(half));
  }

  int mListener = -1;
  int mPort = 0;
  std::atomic<bool> mStop = false;
  mutable std::mutex mLock;
  std::map<std::string, std::shared_ptr<const std::string>> mBodies;
  std::map<std::string, std::string> mRaw;
  std::function<void(const std::string&)> mHalfway;
  std::string mRequests;
  std::thread mThread;
};
