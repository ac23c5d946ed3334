// QorUiPpLayer.h - the Layer page: the layer of the edited entities, chosen
// from the drawing's layers with their states, colours and linetypes.
#pragma once
#include <string>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiPp.h"

class QorUiPpLayer : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpLayer)
public:
  static constexpr UINT kTemplate = 23029;
  static constexpr int kList = 23004;
  static constexpr int kChosenName = 23766;
  static constexpr int kCurrentLabel = 23792;
  static constexpr int kCurrentName = 23777;

  /// `multipleMode`: 0 for a sheet on one open object, 1 for a sheet on ids.
  explicit QorUiPpLayer(int multipleMode = 0);

  KyDbObjectId layerId() const { return mLayerId; }
  bool layerVaries() const { return mLayerVaries != 0; }
  const std::string& layerName() const { return mLayerName; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void fillRows();
  CListCtrl mList;
  QorStrObjIdList mLayers;
  KyDbObjectId mLayerId;
  int mMultipleMode;
  int mLayerVaries = 0;
  std::string mLayerName;
  int mSelectedRow = 0;
};
