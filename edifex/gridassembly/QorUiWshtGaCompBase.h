// QorUiWshtGaCompBase.h - the worksheet that hosts the component editor over
// one grid-assembly object: the editor's split frame in place of the
// template's placeholder, the tree at the left, the pane sizes kept in the
// registry; the worksheet of each kind makes the document and binds it.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorUiDlgWorksheet.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGaCompBase.h"

class QorUiWshtGaCompBase : public QorUiDlgWorksheetObject {
public:
  static constexpr UINT kTemplate = 7094;

  QorUiWshtGaCompBase(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  /// On an object the caller holds open.
  QorUiWshtGaCompBase(CWnd* parent, KyDbObject* object);
  ~QorUiWshtGaCompBase() override;

  /// The document the worksheet hosts; its settings go under this section.
  void setDocument(QorUiDocGaCompBase* doc);
  virtual QorUiDocGaCompBase* getDocument() const { return mDocument; }
  /// Makes the pictures (`createComponentImages`) and the document of the
  /// edited object, and sets the document; runs once the objects are loaded.
  virtual void createDocument() = 0;
  /// Binds the document to this worksheet and to the edited object.
  virtual void attachDocument() = 0;
  /// The pictures of the object's kind, unless some exist: a curtain wall's,
  /// a window assembly's or a unit's, loaded for its drawing; none for an
  /// object of another kind.
  void createComponentImages(const KyDbObject& object);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void defaultSectionName(std::string& out) const override { out = "GridAssemblyComponentProps"; }
  void loadOrSavePosition(bool load, int reason) override;

  QorGaCompEditorFrame& editor() { return mEditor; }
  QorUiGaCompImages* componentImages() const { return mImages.get(); }
  QorUiGaUnnamedComponents& unnamedComponents() { return mUnnamed; }

private:
  std::unique_ptr<QorUiGaCompImages> mImages;
  QorUiDocGaCompBase* mDocument = nullptr;
  QorUiGaUnnamedComponents mUnnamed;
  QorGaCompEditorFrame mEditor;
};
