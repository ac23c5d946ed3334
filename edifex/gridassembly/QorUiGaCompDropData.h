// QorUiGaCompDropData.h - components as they travel between component
// editors by the clipboard: a record of the format "QorClipGaCompData",
// 8 bytes of header then 10 bytes per component.
#pragma once
#include <cstdint>
#include <vector>

#include "KyWinTypes.h"
#include "KyWinUserTypes.h"

class QorImpObj;

/// The clipboard format's number, registered with the system on first use.
unsigned qorGaCompClipboardFormat();
/// The pane that began the component drag under way; a pane sets it just
/// before it asks its document to start the drag, and nothing resets it.
HWND qorGaCompDragSourceWindow();
void qorSetGaCompDragSourceWindow(HWND window);

/// One dragged component or one drop target (a kind without an object).
class QorUiGaCompDropData {
public:
  enum Kind : int {
    kDefaultMark = 1,
    kInfill = 2,
    kDivision = 4,
    kBoundaryEdge = 8,
    kInternalEdge = 0x10,
    kGrid = 0x20,
  };
  QorUiGaCompDropData() = default;
  /// An object whose class does not fit the kind leaves an empty record.
  QorUiGaCompDropData(QorImpObj* object, std::uint16_t id, int kind);

  QorImpObj* object() const { return mObject; }
  std::uint16_t id() const { return mId; }
  int kind() const { return mKind; }
  /// The kind without the default-assignment mark.
  int itemKind() const { return mKind & ~kDefaultMark; }
  bool isDefault() const { return mObject && (mKind & kDefaultMark); }
  bool is(Kind kind) const { return mObject && (mKind & kind); }
  /// A target may be a kind alone, without an object.
  bool hasKind() const { return mKind != 0; }

private:
  QorImpObj* mObject = nullptr;
  std::uint16_t mId = 0;
  int mKind = 0;
};

/// The dragged components in the order they were added.
class QorUiGaCompDropDataArray {
public:
  explicit QorUiGaCompDropDataArray(std::uint32_t sourceWindow = 0) : mSourceWindow(sourceWindow) {}
  int count() const { return int(mRecords.size()); }
  const QorUiGaCompDropData& at(int index) const { return mRecords.at(std::size_t(index)); }
  void add(const QorUiGaCompDropData& record) { mRecords.push_back(record); }
  void clear() { mRecords.clear(); }
  bool containsKind(int kind) const;
  /// The drop rule: infills and divisions go onto their own kind, internal
  /// edges onto the boundary edges and back, and anything but a grid onto a
  /// grid that the target names.
  bool accepts(const QorUiGaCompDropData& target) const;
  std::uint32_t sourceWindow() const { return mSourceWindow; }

  /// The record as the clipboard holds it; each object goes as the token
  /// its editor document gave it.
  std::vector<BYTE> bytes() const;
  /// Reads a record: refused (false, nothing added) when the count does not
  /// fit the block or a token names no live component of a live editor
  /// document of this process, so a short or foreign block pastes nothing.
  bool read(const BYTE* data, std::size_t size);

private:
  std::vector<QorUiGaCompDropData> mRecords;
  std::uint32_t mSourceWindow = 0;
};
