// QorUiPsFloatingViewerBased.h - the object sheet with a button that opens a
// floating viewer previewing the edited object with the pages applied, and
// the style sheet on it: one style, its General page at most once, the title
// following the style's name.
#pragma once
#include <memory>
#include <string>

#include "KyAfxControls.h"
#include "KyErrorStatus.h"
#include "QorDisplayCache.h"
#include "QorUiFloatingViewer.h"
#include "QorUiPs.h"

class KyDbEntity;
class QorGeCompCurve2d;
class QorStreamKymo;
class QorUiPpDisplayPropsOverride;
class QorUiPpGeneralDictRec;

/// Where the viewer's preview goes: the marker text, an entity drawn, or
/// an outline of a style that is no entity, drawn in the xy plane.
class QorUiViewerDrawable {
public:
  virtual ~QorUiViewerDrawable() = default;
  virtual void text(const std::string& text, double height) = 0;
  virtual void entity(KyDbEntity* entity) = 0;
  virtual void curve(const QorGeCompCurve2d& curve) = 0;
};

/// The preview drawn where a viewer's stream is: the marker text lies at
/// the origin in the xy plane.
class QorUiStreamDrawable : public QorUiViewerDrawable {
public:
  explicit QorUiStreamDrawable(QorStreamKymo& stream) : mStream(stream) {}
  void text(const std::string& text, double height) override;
  void entity(KyDbEntity* entity) override;
  void curve(const QorGeCompCurve2d& curve) override;

private:
  QorStreamKymo& mStream;
};

class QorUiPsFloatingViewerBased : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsFloatingViewerBased)
public:
  static constexpr int kViewerButton = 22824;

  QorUiPsFloatingViewerBased(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                             const KyDbObjectIdArray& ids, int resizable);
  QorUiPsFloatingViewerBased(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                             KyDbObject* object, int resizable);
  ~QorUiPsFloatingViewerBased() override;

  std::string defaultSectionName() const override { return "DefObjFltViewerProps"; }
  std::string sectionName() const override { return "ObjFltViewerProps"; }
  void loadOrSavePosition(bool load, int reason) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  virtual void showViewer(bool show);
  virtual void updateViewer(QorUiViewerDrawable& drawable);
  /// A copy of the edited object for the preview; null when it can't be had.
  virtual KyDbEntity* createPreviewObject();
  /// The sheet's preview (`updateViewer`) drawn into a viewer's stream.
  void drawInViewer(QorStreamKymo* stream);

  /// Null without a viewer window.
  QorUiFloatingViewerWindow* refreshViewer(bool zoomExtents);
  void hideViewerWindow(bool hide);
  /// Every page applied to the preview entity.
  void applyToObject(KyDbObject* object);

  QorUiFloatingViewerWindow* viewerWindow() const { return mViewer.dialog(); }
  int isViewerEnabled() const { return mViewer.isEnabled(); }
  void setViewerEnabled(int on) { mViewer.setEnabled(on != 0); }
  int commonViewerPosition() const { return mViewer.sharesPosition(); }
  void setCommonViewerPosition(int on) { mViewer.setSharedPosition(on != 0); }
  void setViewerDirection(int direction) { mViewer.setDefaultDirection(direction); }
  int viewerDirection() const { return mViewer.direction(); }
  int isViewerShown() const { return mViewer.isShown(); }

protected:
  /// The varies marker instead of a preview.
  static void showVariesText(QorUiViewerDrawable& drawable);

private:
  void createViewerButton();

  CButton mViewerButton;
  QorUiFloatingViewer mViewer;
};

class QorUiPsStyleBased : public QorUiPsFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPsStyleBased)
public:
  /// The message the General page sends with the new name (lParam: a std::string).
  static constexpr UINT kStyleRenamed = WM_APP + 2;

  QorUiPsStyleBased(QorAppOvx* app, int captionId, CWnd* parent, const char* sheetName,
                    const KyDbObjectIdArray& ids, int styleFlag, int resizable);

  /// eInvalidInput (3) unless the sheet has exactly one id; eNotThatKindOfClass (46) for other than
  /// a style.
  Kymo::ErrorStatus getStyleObject(KyDbObject*& out, KyDbOpenMode mode);
  void addGeneralDictPage();
  /// The display-property override page for the class of entities the style
  /// governs, at most once; nothing when the style or its drawing's
  /// representations can't be had.
  void addDisplayPropsOverridePage(const KyRxClass* entityClass);
  /// Every page applied to the style, open for write.
  Kymo::ErrorStatus applyToStyle();
  virtual void setTitleName(const std::string& name);
  virtual LRESULT onStyleRenamed(WPARAM wParam, LPARAM lParam);

  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void updateViewer(QorUiViewerDrawable& drawable) override;
  KyDbEntity* createPreviewObject() override { return nullptr; }

  QorUiPpGeneralDictRec* generalPage() const { return mGeneralPage; }
  QorUiPpDisplayPropsOverride* overridePage() const { return mOverridePage; }
  const std::string& titleText() const { return mTitleText; }

private:
  std::string mCaption;
  QorUiPpGeneralDictRec* mGeneralPage = nullptr;
  QorUiPpDisplayPropsOverride* mOverridePage = nullptr;
  QorRxClassToObjectIdArray mRepresentations;
  int mStyleFlag;
  std::string mTitleText;
};
