// QorUrlXData.h - one address (URL) kept on any drawing object as extended
// data of the application "QOR_URLDATA".
#pragma once
#include <string>

#include "KyErrorStatus.h"

class KyDbObject;

/// Load it from an object, change it, write it back or remove it. The
/// address is the string of key 100 of the application's keyed data.
class QorUrlXData {
public:
  static constexpr const char* kAppName = "QOR_URLDATA";
  static constexpr short kUrlKey = 100;

  QorUrlXData() = default;
  virtual ~QorUrlXData() = default;

  /// eKeyNotFound, the address unchanged, when the object has none.
  virtual Kymo::ErrorStatus readFrom(const KyDbObject* object);
  /// Replaces the application's data on the object (open for write) by the
  /// address alone, registering the application when missing.
  virtual Kymo::ErrorStatus writeTo(KyDbObject* object);
  /// Removes the address; the object's other extended data stays.
  virtual Kymo::ErrorStatus removeFrom(KyDbObject* object);

  const std::string& url() const { return mUrl; }
  void setUrl(const std::string& url) { mUrl = url; }

private:
  std::string mUrl;
};
