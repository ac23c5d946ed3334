// QorUiPpGaCompBase.h - the hosts of the component editor: the editor's
// split frame in place of a dialog's placeholder, its tree at the left, the
// two panes the document chooses at the right, the pane sizes kept in the
// registry. The component page of a grid-assembly style sheet is one host.
#pragma once
#include <functional>
#include <string>

#include "KyAfxControls.h"
#include "QorUiPp.h"

class KyDbDatabase;
class QorChildSplitterFrame;
class QorUiDocGaCompBase;
class QorUiGaCompImages;
class QorUiGaUnnamedComponents;

/// The editor a host embeds: the frame (or the message that stands for it
/// when it can't be set up) and the pane sizes. The page and the worksheet
/// that host the editor do through it what they do alike.
class QorGaCompEditorFrame {
public:
  static constexpr UINT kPlaceholder = 3378;
  static constexpr unsigned kFallbackText = 4397;
  /// What became of the editor: made; no frame or no tree (the dialog's
  /// area left as it is); or the message in its place.
  enum class Outcome { kMade, kNotMade, kFallback };

  /// The frame over the dialog's placeholder with the document's views, the
  /// document told its dialog, pictures and names. `attach` binds it once
  /// the frame exists; whatever that or the panes throw leaves the message.
  Outcome create(CWnd& dialog, QorUiDocGaCompBase& doc, QorUiGaCompImages* images,
                 QorUiGaUnnamedComponents* unnamed, const std::function<void()>& attach);
  /// The frame's window gives way to the message on the same place.
  void showFallback(CWnd& dialog);
  /// The frame and the message go; the document lets go of the dialog.
  void destroy(QorUiDocGaCompBase* doc);
  /// The four sizes read from (`load`), or written to, the host's section
  /// (nothing without one); writing also lets the panes keep their settings.
  void persist(bool load, KyDbDatabase* database, const std::string& section);
  /// The frame's data exchange; false when a pane refuses while saving.
  bool exchange(bool save);

  QorChildSplitterFrame* frame() const { return mFrame; }
  HWND fallbackWindow() const { return mFallback.GetSafeHwnd(); }
  int paneWidth = -1;
  int paneHeight = -1;
  int paneWidthMin = 0;
  int paneHeightMin = 0;

private:
  bool setUpPanes(QorUiDocGaCompBase& doc);
  void storeSizes(KyDbDatabase* database, const std::string& section);

  QorChildSplitterFrame* mFrame = nullptr;
  CStatic mFallback;
};

class QorUiPpGaCompBase : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpGaCompBase)
public:
  /// Neither the images nor the names are owned: the sheet keeps them.
  QorUiPpGaCompBase(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed,
                    QorAppKpx* application, UINT templateId, UINT captionId);
  ~QorUiPpGaCompBase() override;

  /// The document the page hosts; its settings go under this page's section.
  void setDocument(QorUiDocGaCompBase* doc);
  virtual QorUiDocGaCompBase* getDocument() const { return mDocument; }
  /// Binds the document to this page and to what it edits.
  virtual void attachDocument() = 0;
  /// The sheet's floating viewer shows the edit, zoomed to its extents when asked.
  virtual void updateViewer(bool zoomExtents) { refreshViewer(zoomExtents); }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// An Enter that only ended a tree label's edit neither applies nor closes.
  BOOL OnKillActive() override;
  BOOL OnApply() override;
  /// Escape during a tree label's edit drops the edit and keeps the sheet.
  BOOL OnQueryCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string defaultSectionName() const override { return "GridAssemblyComponentProps"; }
  void persistSettings(bool load, int reason) override;

  QorGaCompEditorFrame& editor() { return mEditor; }
  QorUiGaCompImages* componentImages() const { return mImages; }
  QorUiGaUnnamedComponents* unnamedComponents() const { return mUnnamed; }

private:
  QorUiDocGaCompBase* mDocument = nullptr;
  QorUiGaCompImages* mImages;
  QorUiGaUnnamedComponents* mUnnamed;
  QorGaCompEditorFrame mEditor;
  bool mLabelEditEnded = false;
};
