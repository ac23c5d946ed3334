// QorUiPpLtype.h - the Linetype page: the linetype of the edited entities,
// chosen from the drawing's linetypes with a preview of its dashes, or by
// block and by layer.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorStrObjIdList.h"
#include "QorUiPp.h"

class QorUiPpLtype : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpLtype)
public:
  static constexpr UINT kTemplate = 23030;
  static constexpr int kList = 23005;
  static constexpr int kPreview = 23026;
  static constexpr int kByBlock = 22726;
  static constexpr int kByLayer = 22727;
  static constexpr int kChosenName = 23767;
  static constexpr int kCurrentLabel = 23793;
  static constexpr int kCurrentName = 23785;
  /// Pixels of preview per drawing unit of dash.
  static constexpr double kPixelsPerUnit = 30;

  explicit QorUiPpLtype(int multipleMode = 0);

  KyDbObjectId linetypeId() const { return mLinetypeId; }
  bool linetypeVaries() const { return mLinetypeVaries != 0; }
  const std::string& linetypeName() const { return mLinetypeName; }

  /// One stroke of a preview: a line from `from` to `to` (a dot when they meet).
  struct Stroke {
    int from, to;
    bool operator==(const Stroke&) const = default;
  };
  /// The strokes of a dash pattern across `width` pixels: dashes scaled and
  /// truncated, zero a dot, gaps at least 2 pixels, repeated to the edge.
  /// An empty pattern (or one that can't advance) draws one line across.
  static std::vector<Stroke> previewStrokes(const std::vector<double>& dashes, int width);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  class Preview : public CWnd {
  public:
    QorUiPpLtype* page = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  };
  void paintPreview(HDC dc, RECT area) const;
  void choose(const std::string& name, const KyDbObjectId& id);
  bool isSpecial(const KyDbObjectId& id) const;

  CListCtrl mList;
  Preview mPreview;
  QorStrObjIdList mSpecialLinetypes;
  QorStrObjIdList mLinetypes;
  KyDbObjectId mLinetypeId;
  int mSpecialChosen = 0;
  int mMultipleMode;
  int mLinetypeVaries = 0;
  std::string mLinetypeName;
  int mSelectedRow = 0;
};
