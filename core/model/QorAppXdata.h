// QorAppXdata.h - typed extended data: plain item sequences, one
// application's data as a keyed dictionary, and all applications of an object.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorResbufList.h"

class KyDbDatabase;
class KyDbObject;

/// Group codes of the value kinds.
namespace QorXdataCode {
constexpr int kString = 1000, kLayerName = 1003, kHandle = 1005, kPoint = 1010,
              kWorldPosition = 1011, kWorldDisplacement = 1012, kWorldDirection = 1013,
              kReal = 1040, kDistance = 1041, kScaleFactor = 1042, kInt16 = 1070, kInt32 = 1071;
} // namespace QorXdataCode

/// A plain sequence of typed xdata items.
class QorXdataList {
public:
  virtual ~QorXdataList() = default;
  /// The value must lie in the 16-bit range.
  void addInt16(int value);
  void addInt32(std::int32_t value);
  void addReal(double value);
  void addDistance(double value);
  void addScaleFactor(double value);
  void addPoint(const KyGePoint3d& value);
  void addWorldPosition(const KyGePoint3d& value);
  void addWorldDisplacement(const KyGeVector3d& value);
  void addWorldDirection(const KyGeVector3d& value);
  void addString(const std::string& value);
  /// Appends nothing (with a message) when the working drawing has no such layer.
  void addLayerName(const std::string& value);
  void addHandle(KyDbHandle value);

  void clear() { mItems.clear(); }
  void set(resbuf* chain) { mItems.set(chain); }
  resbuf* release() { return mItems.release(); }
  const QorResbufList& items() const { return mItems; }
  QorResbufList& items() { return mItems; }

private:
  QorResbufList mItems;
};

/// Walks a list's items; each read or write of the right kind moves on, one
/// of the wrong kind answers false and stays.
class QorXdataListIterator {
public:
  explicit QorXdataListIterator(const QorXdataList& list);
  virtual ~QorXdataListIterator() = default;
  resbuf* reset();
  bool getInt16(short& value);
  bool getInt32(std::int32_t& value);
  bool getReal(double& value);
  bool getWorldDirection(KyGeVector3d& value);
  bool getString(std::string& value);
  bool getHandle(KyDbHandle& value);
  bool setInt16(short value);
  bool setInt32(std::int32_t value);
  bool setWorldDirection(const KyGeVector3d& value);
  bool setLayerName(const std::string& value);
  bool setHandle(KyDbHandle value);
  bool done() const { return !mCurrent; }

private:
  template <class T> bool read(int code, T& value);
  template <class T> bool write(int code, const T& value);
  resbuf* mFirst;
  resbuf* mCurrent;
};

/// One application's data on one object, as entries of a 16-bit key and a
/// typed value or a nested list in "{" "}" brackets.
class QorAppXdata {
public:
  /// With `registerApp` the application is added to the drawing's
  /// registered applications when missing.
  QorAppXdata(const std::string& appName, KyDbDatabase* database, bool registerApp);
  virtual ~QorAppXdata();
  QorAppXdata(const QorAppXdata&) = delete;
  QorAppXdata& operator=(const QorAppXdata&) = delete;

  std::string appName() const;
  bool isEmpty() const { return mItems.isEmpty(); }
  const QorResbufList& items() const { return mItems; }
  /// Drops the data; applying it then removes the application's data.
  void clear() { mItems.clear(); }
  /// Takes the chain, dropping a leading -3 and then a leading 1001 item.
  void setFromChain(resbuf* chain);
  void readFrom(const KyDbObject* object);
  /// Writes the data with its application item; the object's status.
  Kymo::ErrorStatus applyTo(KyDbObject* object);
  /// A copy of the application item and the data; the caller owns it.
  resbuf* copyChain() const;

  bool getInt16(short key, short& value, bool reportMissing = true) const;
  bool getInt32(short key, std::int32_t& value, bool reportMissing = true) const;
  bool getReal(short key, double& value, bool reportMissing = true) const;
  bool getDistance(short key, double& value, bool reportMissing = true) const;
  bool getScaleFactor(short key, double& value, bool reportMissing = true) const;
  bool getPoint(short key, KyGePoint3d& value, bool reportMissing = true) const;
  bool getWorldPosition(short key, KyGePoint3d& value, bool reportMissing = true) const;
  bool getWorldDisplacement(short key, KyGeVector3d& value, bool reportMissing = true) const;
  bool getWorldDirection(short key, KyGeVector3d& value, bool reportMissing = true) const;
  bool getString(short key, std::string& value, bool reportMissing = true) const;
  bool getLayerName(short key, std::string& value, bool reportMissing = true) const;
  bool getHandle(short key, KyDbHandle& value, bool reportMissing = true) const;

  /// A key of another kind is left alone (with a message) and answers false.
  bool setInt16(short key, short value);
  bool setInt32(short key, std::int32_t value);
  bool setReal(short key, double value);
  bool setDistance(short key, double value);
  bool setScaleFactor(short key, double value);
  bool setPoint(short key, const KyGePoint3d& value);
  bool setWorldPosition(short key, const KyGePoint3d& value);
  bool setWorldDisplacement(short key, const KyGeVector3d& value);
  bool setWorldDirection(short key, const KyGeVector3d& value);
  bool setString(short key, const std::string& value);
  bool setLayerName(short key, const std::string& value);
  bool setHandle(short key, KyDbHandle value);

  /// Removes the key with its whole value.
  bool remove(short key);
  /// Copies the items of the key's nested list.
  bool getList(short key, QorXdataList& list) const;
  /// Moves the key's nested list out of the data.
  bool takeList(short key, QorXdataList& list);
  /// Replaces any entry of the key by the list in brackets.
  void setList(short key, const QorXdataList& list);

private:
  resbuf* findKey(short key) const;
  template <class T> bool get(short key, int code, T& value, bool reportMissing) const;
  template <class T> bool put(short key, int code, const T& value);
  QorResbufList mItems;
  resbuf* mAppItem;
};

/// All applications' data of one object, one entry each, in chain order.
class QorAppXdataList {
public:
  explicit QorAppXdataList(const KyDbObject* object);
  virtual ~QorAppXdataList();
  QorAppXdataList(const QorAppXdataList&) = delete;
  QorAppXdataList& operator=(const QorAppXdataList&) = delete;

  int count() const { return static_cast<int>(mEntries.size()); }
  bool isEmpty() const { return mEntries.empty(); }
  QorAppXdata* at(int index) const { return mEntries[index].get(); }
  void append(std::unique_ptr<QorAppXdata> entry) { mEntries.push_back(std::move(entry)); }
  void prepend(std::unique_ptr<QorAppXdata> entry);
  void removeAll() { mEntries.clear(); }
  /// Names compare without regard to case; -1 when absent.
  int indexOf(const std::string& appName) const;
  void remove(const std::string& appName);
  bool contains(const std::string& appName) const { return indexOf(appName) >= 0; }

private:
  std::vector<std::unique_ptr<QorAppXdata>> mEntries;
  const KyDbObject* mObject;
  resbuf* mSentinel = nullptr;
};

class QorAppXdataListIterator {
public:
  explicit QorAppXdataListIterator(const QorAppXdataList& list);
  virtual ~QorAppXdataListIterator() = default;
  void start();
  void last();
  void previous();
  void next();
  QorAppXdata* current() const { return done() ? nullptr : mList.at(mPosition); }
  bool done() const { return mPosition < 0 || mPosition >= mList.count(); }

private:
  const QorAppXdataList& mList;
  int mPosition;
};
