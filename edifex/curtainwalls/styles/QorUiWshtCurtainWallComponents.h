// QorUiWshtCurtainWallComponents.h - the component editor over one curtain
// wall, curtain-wall unit or window assembly in a worksheet of its own: it
// starts from the object's components (its style's while it follows the
// style), and OK makes the edit the object's own, laid out again, as one
// UNDO step; Cancel writes nothing. For other modules; the plug-in itself
// opens the style sheets' components pages instead.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorUiWshtGaCompBase.h"

class QorDbGridAssembly;
class QorUiDocGaComponents;

class QorUiWshtCurtainWallComponents : public QorUiWshtGaCompBase {
public:
  static constexpr const char* kSection = "CurtainWallComponentProps";

  QorUiWshtCurtainWallComponents(CWnd* parent, const std::vector<KyDbObjectId>& ids);
  /// On a grid assembly the caller holds open for write, in a drawing or not yet.
  QorUiWshtCurtainWallComponents(CWnd* parent, KyDbObject* object);
  ~QorUiWshtCurtainWallComponents() override;

  void defaultSectionName(std::string& out) const override { out = kSection; }
  /// The first grid assembly is the one edited; other objects are ignored.
  void loadFromObject(KyDbObject* object) override;
  /// The edit into the first grid assembly as its own definition; one not
  /// in a drawing is laid out at once, one in a drawing as it closes.
  void applyToObject(KyDbObject* object) override;
  QorUiDocGaCompBase* getDocument() const override;
  /// The pictures of the object's kind and its document: a unit's offers
  /// no infills of a style; none for an object of another kind.
  void createDocument() override;
  /// Throws, leaving the editor's message, for an object without components.
  void attachDocument() override;
  /// Whether the edited object has a grid definition of its own.
  bool hasObjectDefinition() const;

  QorUiDocGaComponents* document() const { return mDocument.get(); }

private:
  /// Open in the worksheet's transaction (or the caller's) while it runs.
  QorDbGridAssembly* mObject = nullptr;
  std::unique_ptr<QorUiDocGaComponents> mDocument;
};
