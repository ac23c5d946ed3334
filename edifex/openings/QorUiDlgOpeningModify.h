// QorUiDlgOpeningModify.h - selected plain openings changed at once: one of
// the predefined shapes or a profile of the drawing, the sizes and the sill
// or head height; and the command-line prompt beside the dialog.
#pragma once
#include "QorStrObjIdList.h"
#include "QorUiDlgOpeningModifyBase.h"

class QorDbOpening;

class QorUiDlgOpeningModify : public QorUiDlgOpeningModifyBase {
public:
  static constexpr UINT kTemplate = 1985;
  enum OpeningControl : int {
    kShapeCombo = 2369,
    kProfileCombo = 2363,
    kShapeRadio = 2946,
    kProfileRadio = 2909,
    kMixedText = 2963,
  };
  /// Predefined shapes, a profile, or openings of both kinds.
  enum ShapeMode : int { kPredefined = 0, kProfile = 1, kMixed = 2 };
  static constexpr UINT kVerticalChanged = 3025;
  static constexpr int kProfileShape = 13;

  explicit QorUiDlgOpeningModify(const KyDbObjectIdArray& ids);

  void defaultSectionName(std::string& out) const override { out = "OpeningModify"; }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void initControls() override;
  void enableControls() override;
  int hasVaryingValues(bool includeOpenPercent) const override;
  void updateShapeControls() override;

  int shapeMode() const { return mShapeMode; }
  int shape() const { return mShape; }
  bool shapeVaries() const { return mShapeVaries; }
  bool profileVaries() const { return mProfileVaries; }
  KyDbObjectId profileId() const { return mProfileId; }
  const QorStrObjIdList& profileNames() const { return mProfileNames; }
  const int* profileIndex() const { return &mProfileIndex; }
  /// A predefined shape (0 to 12), or the profile shape with `profile`.
  void setShape(int code);
  void setProfile(KyDbObjectId profile);
  /// Whether the shape shown has a rise; true while the shapes differ.
  bool shapeHasRise() const;
  static bool codeHasRise(int code);
  /// The picked opening's values the Match keyword names, as entered.
  struct MatchParts {
    bool shape, width, height, rise, sill, head;
  };
  void matchFrom(QorDbOpening& opening, const MatchParts& parts);

protected:
  QorDbOpeningBase* editedOpening(KyDbObject* object) const override;
  void loadOwn(QorDbOpeningBase& opening, bool first) override;
  void changesOwn(std::vector<QorOpeningChange>& changes) const override;
  std::unique_ptr<QorDbOpeningBase> makePreview() const override;

private:
  void onShapeChosen();
  void onProfileChosen();

  int mShapeMode = kPredefined;
  int mShape = 0;
  bool mShapeVaries = false;
  int mShapeIndex = 0;
  QorStrObjIdList mProfileNames;
  KyDbObjectId mProfileId;
  bool mProfileVaries = false;
  int mProfileIndex = 0;
  bool mHasRise = true;
};

/// "-QorOpeningModify": the keywords of the dialog's values.
class QorUiPromptOpeningModify : public QorUiPromptOpeningModifyBase {
public:
  QorUiPromptOpeningModify(const KyDbObjectIdArray& ids, bool showDialog);

  QorUiDlgOpeningModify* shapeDialog() const;
  void match() override;
  void promptShape();
  void promptCustomProfile();

protected:
  void updateKeywords() override;
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
};
