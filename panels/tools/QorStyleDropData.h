// QorStyleDropData.h - the styles a drag carries from a style browser to a
// tool or another drawing, in the clipboard format "QorClipStyleData", and
// the rule that says where they may be dropped.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyAfxObject.h"
#include "KyWinDataObject.h"

class KyDbDatabase;
class QorStyleRegisterData;

/// One dragged style. The drawing and the style kind travel as addresses of
/// the process that made the item (with the module instance that tells which
/// process that was); they are compared as numbers and turned back into
/// objects only when they name an open drawing and a registered style kind.
class QorStyleDropDataItem : public CObject {
  DECLARE_SERIAL(QorStyleDropDataItem)
public:
  QorStyleDropDataItem();
  QorStyleDropDataItem(const char* caption, KyDbDatabase* database,
                       const QorStyleRegisterData* styleKind, const char* name);
  QorStyleDropDataItem(const QorStyleDropDataItem&) = default;
  QorStyleDropDataItem& operator=(const QorStyleDropDataItem&) = default;

  const std::string& caption() const { return mCaption; }
  std::uint64_t database() const { return mDatabase; }
  std::uint64_t styleKind() const { return mStyleKind; }
  const std::string& name() const { return mName; }
  std::uint64_t moduleInstance() const { return mModuleInstance; }

  /// The drawing the item names when the host has it open; else null.
  KyDbDatabase* openDatabase() const;
  /// The style kind the item names when it is registered; else null.
  const QorStyleRegisterData* registeredStyleKind() const;

  /// Caption, database, style kind, name, module instance.
  void Serialize(CArchive& ar) override;
  void storeTo(CArchive& ar) const;
  static CObject* create() { return CreateObject(); }

private:
  std::string mCaption;
  std::uint64_t mDatabase = 0;
  std::uint64_t mStyleKind = 0;
  std::string mName;
  std::uint64_t mModuleInstance;
};

/// The styles of one drag and the window it started from.
class QorStyleDropData : public CObject {
  DECLARE_SERIAL(QorStyleDropData)
public:
  /// The window is kept only when it is one.
  explicit QorStyleDropData(HWND sourceWindow = nullptr);
  QorStyleDropData(const QorStyleDropData&) = default;
  QorStyleDropData& operator=(const QorStyleDropData&) = default;

  /// "QorClipStyleData", registered on first use.
  static CLIPFORMAT clipboardFormat();
  /// What every item made in this process carries.
  static std::uint64_t currentModuleInstance();

  std::size_t count() const { return mItems.size(); }
  /// A copy goes in; its index comes back.
  std::size_t addItem(const QorStyleDropDataItem& item);
  /// False for an index out of range.
  bool getItem(std::size_t index, QorStyleDropDataItem& item) const;
  /// No range check: the caller keeps to 0 .. count() - 1.
  const QorStyleDropDataItem& itemAt(std::size_t index) const { return mItems[index]; }
  void removeAll() { mItems.clear(); }
  std::uint64_t sourceWindow() const { return mSourceWindow; }

  /// Whether the styles may go where `target` (its database and style kind)
  /// says: all of one drawing, kind and this process; styles of a kind into
  /// their own drawing only onto the same kind, into another drawing onto no
  /// kind or the same one.
  bool canDropOn(const QorStyleDropDataItem& target) const;

  /// Window, count, items.
  void Serialize(CArchive& ar) override;
  void storeTo(CArchive& ar) const;
  static CObject* create() { return CreateObject(); }

  /// The clipboard block: the leading text, then the data.
  std::vector<BYTE> toBlock(const std::string& leadingText = {}) const;
  /// Reads a block; false, with the data emptied, for a block that is short
  /// or damaged.
  bool fromBlock(const std::vector<BYTE>& block);
  /// A drag offering the data as "QorClipStyleData".
  CComPtr<IDataObject> toDataObject(const std::string& leadingText = {}) const;

private:
  std::vector<QorStyleDropDataItem> mItems;
  std::uint64_t mSourceWindow = 0;
};
