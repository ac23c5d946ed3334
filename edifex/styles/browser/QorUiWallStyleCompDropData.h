// QorUiWallStyleCompDropData.h - wall style components as they travel
// between the browser's views, the components page and the clipboard: which
// components (by position) of which style (by name) of which drawing, in the
// block of the clipboard format "QorClipWallStyleCompData".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyAfxObject.h"
#include "KyWinTypes.h"
#include "KyWinUserTypes.h"

class KyDbDatabase;

/// The clipboard format's number, registered on first use; 0 while the
/// registration fails (tried again at the next call).
unsigned qorWallStyleCompClipFormat();
/// The view that began the drag under way; set just before a view asks its
/// document to start a drag, and never cleared.
HWND qorWallStyleCompDragSource();
void qorSetWallStyleCompDragSource(HWND window);

/// A drawing as a block names it: a number that means something only in
/// this process, 0 for none.
std::uint32_t qorWallStyleCompDrawingToken(KyDbDatabase* database);
/// The drawing of a token while a wall style component document lists it;
/// null for an unknown token or a drawing no document knows any more.
KyDbDatabase* qorWallStyleCompDrawingOfToken(std::uint32_t token);
/// A closed drawing's token names nothing from now on.
void qorForgetWallStyleCompDrawing(KyDbDatabase* database);

/// One transfer record, or a drop target (one position: the row under the cursor).
class QorUiWallStyleCompDropData : public CObject {
public:
  /// Wall style components; the lowest bit is a mark every comparison ignores.
  static constexpr int kComponents = 2;
  /// A target that takes nothing.
  static constexpr int kRefused = 1;

  QorUiWallStyleCompDropData() = default;
  QorUiWallStyleCompDropData(std::vector<int> positions, int kind)
      : positions(std::move(positions)), kind(kind)
  {
  }
  QorUiWallStyleCompDropData(const QorUiWallStyleCompDropData&) = default;
  QorUiWallStyleCompDropData& operator=(const QorUiWallStyleCompDropData&) = default;

  int itemKind() const { return kind & ~1; }
  /// Writes or reads the record; reading refuses a count that the bytes left
  /// cannot hold and a drawing no document of this process lists.
  void Serialize(CArchive& ar) override;

  KyDbDatabase* drawing = nullptr;
  std::string styleName;
  std::vector<int> positions;
  int kind = 0;
};

/// The transfer data: records in the order added and the window that wrote them.
class QorUiWallStyleCompDropDataArray : public CObject {
public:
  /// The window only when it exists.
  explicit QorUiWallStyleCompDropDataArray(HWND window = nullptr);

  int count() const { return int(mRecords.size()); }
  const QorUiWallStyleCompDropData& at(int index) const { return mRecords.at(std::size_t(index)); }
  void add(const QorUiWallStyleCompDropData& record) { mRecords.push_back(record); }
  void clear() { mRecords.clear(); }
  bool hasKind(int kind) const;
  /// A target of components takes data with at least one record of components.
  bool canAccept(const QorUiWallStyleCompDropData& target) const;
  std::uint32_t sourceWindow() const { return mSourceWindow; }

  void Serialize(CArchive& ar) override;
  /// The block as the clipboard carries it.
  std::vector<BYTE> bytes() const;
  /// Reads a block whole: false, and the array as it was, for a block that
  /// ends before its counts are met or names a drawing foreign to this
  /// process. Bytes after the data are ignored.
  bool read(const BYTE* data, std::size_t size);

private:
  std::vector<QorUiWallStyleCompDropData> mRecords;
  std::uint32_t mSourceWindow = 0;
};

/// The window as the block's 32 bits name it.
std::uint32_t qorWallStyleCompWindowBits(HWND window);
