// QorUiPsBdgSection.h - the property sheets of building section lines,
// elevation lines and the sections generated from them: object sheets with
// a floating viewer, each keeping its place under a section of its own.
#pragma once
#include <string>

#include "QorUiPsFloatingViewerBased.h"

/// General and dimensions pages of section lines.
class QorUiPsBdgSectionLine : public QorUiPsFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPsBdgSectionLine)
public:
  static constexpr int kCaption = 6837;
  QorUiPsBdgSectionLine(CWnd* parent, KyDbObject* object);
  QorUiPsBdgSectionLine(CWnd* parent, const KyDbObjectIdArray& ids);
  std::string defaultSectionName() const override { return "BdgSectionLineProps"; }
};

/// General and dimensions pages of elevation lines.
class QorUiPsBdgElevLine : public QorUiPsFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPsBdgElevLine)
public:
  static constexpr int kCaption = 6836;
  QorUiPsBdgElevLine(CWnd* parent, KyDbObject* object);
  QorUiPsBdgElevLine(CWnd* parent, const KyDbObjectIdArray& ids);
  std::string defaultSectionName() const override { return "BdgElevationLineProps"; }
};

/// The General page of building sections and elevations.
class QorUiPsBdgSection : public QorUiPsFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPsBdgSection)
public:
  static constexpr int kCaption = 6838;
  QorUiPsBdgSection(CWnd* parent, KyDbObject* object);
  QorUiPsBdgSection(CWnd* parent, const KyDbObjectIdArray& ids);
  std::string defaultSectionName() const override { return "BdgSectionProps"; }
};
