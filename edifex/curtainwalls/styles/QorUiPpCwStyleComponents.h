// QorUiPpCwStyleComponents.h - the components pages of the curtain-wall,
// curtain-wall unit and window-assembly style sheets: the component editor
// over a copy of the style's grid and components, written into the style by
// the sheet's OK.
#pragma once
#include <memory>
#include <string>

#include "QorUiPpGaCompBase.h"

class KyRxClass;
class QorDbGridAssemblyStyle;
class QorUiDocGaStyleComponents;

class QorUiPpGaStyleComponents : public QorUiPpGaCompBase {
  DECLARE_DYNAMIC(QorUiPpGaStyleComponents)
public:
  static constexpr UINT kTemplate = 2716;
  static constexpr UINT kCaption = 3811;

  ~QorUiPpGaStyleComponents() override;

  /// The first style of the page's class: its groups of infill styles go to
  /// the image lists (when the kind has them), its grid and components to the
  /// editor's copy; other objects are ignored.
  void loadFromObject(KyDbObject* object) override;
  /// The edited copy into the style the sheet opened for write.
  void applyToObject(KyDbObject* object) override;
  void attachDocument() override;
  QorUiDocGaCompBase* getDocument() const override;
  std::string defaultSectionName() const override { return mSection; }

  const QorDbGridAssemblyStyle* style() const { return mStyle; }
  QorUiDocGaStyleComponents& document() { return *mDocument; }

protected:
  QorUiPpGaStyleComponents(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed,
                           const KyRxClass* styleClass, const char* section, bool loadsStyleImages,
                           std::unique_ptr<QorUiDocGaStyleComponents> document);

private:
  bool isOfStyleClass(const KyDbObject* object) const;

  const KyRxClass* mStyleClass;
  std::string mSection;
  bool mLoadsStyleImages;
  const QorDbGridAssemblyStyle* mStyle = nullptr;
  std::unique_ptr<QorUiDocGaStyleComponents> mDocument;
};

class QorUiPpCwLayoutStyleComponents : public QorUiPpGaStyleComponents {
  DECLARE_DYNAMIC(QorUiPpCwLayoutStyleComponents)
public:
  QorUiPpCwLayoutStyleComponents(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed);
};

/// A unit's infills never refer to a style: its document offers none.
class QorUiPpCwUnitStyleComponents : public QorUiPpGaStyleComponents {
  DECLARE_DYNAMIC(QorUiPpCwUnitStyleComponents)
public:
  QorUiPpCwUnitStyleComponents(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed);
};

class QorUiPpWinAssemblyStyleComponents : public QorUiPpGaStyleComponents {
  DECLARE_DYNAMIC(QorUiPpWinAssemblyStyleComponents)
public:
  QorUiPpWinAssemblyStyleComponents(QorUiGaCompImages* images, QorUiGaUnnamedComponents* unnamed);
};
