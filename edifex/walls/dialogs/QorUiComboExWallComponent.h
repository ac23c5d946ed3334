// QorUiComboExWallComponent.h - the components of one wall style to pick
// from, each shown by its name with the component icon and carrying its
// 16-bit id.
#pragma once
#include <cstdint>

#include "KyErrorStatus.h"
#include "QorUiComboBoxEx.h"

class QorDbWallStyle;

class QorUiComboExWallComponent : public QorUiComboBoxEx {
public:
  QorUiComboExWallComponent() = default;
  ~QorUiComboExWallComponent() override;
  QorUiComboExWallComponent(const QorUiComboExWallComponent&) = delete;
  QorUiComboExWallComponent& operator=(const QorUiComboExWallComponent&) = delete;

  /// Lists the style's components and selects the one at `index` (-1: none;
  /// an index past the list selects none either). The drop-down only widens.
  void fill(const QorDbWallStyle& style, int index);
  /// The first entry carrying the id; -1 when none does.
  int findComponentId(std::uint16_t id) const;
  /// Selects the first entry carrying the id; -1 (the selection left alone) when none does.
  int selectComponentId(std::uint16_t id);
  /// The id of the entry: 0 and eInvalidInput outside the list.
  Kymo::ErrorStatus componentIdAt(int index, std::uint16_t& id) const;
  /// With an entry chosen: its position, and the id of the style's
  /// component there into `componentId`; both left alone otherwise.
  void takeChosenComponent(const QorDbWallStyle* style, int& position, int& componentId) const;

  /// The component icon, made once.
  void prepareControl() override;
  int noneItemImage() const override { return 0; }
  int variesItemImage() const override { return 0; }

private:
  bool mIconsReady = false;
  HIMAGELIST mImages = nullptr;
};
