// QorDb2dSectionStyle.h - 2d section styles: records of the drawing's
// "QOR_2D_SECTION_STYLES" dictionary holding the user's own line-work
// components and the rules that give generated line work a component by
// its colour and kind.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyCmColor.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpArray.h"
#include "QorImpDictRecord.h"

/// A named kind of line (number 20 and above) that segments can carry.
class QorLineWorkComponent : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorLineWorkComponent)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorLineWorkComponent();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  std::uint16_t number() const { return mNumber; }
  Kymo::ErrorStatus setNumber(std::uint16_t number);
  const std::string& name() const { return mName; }
  /// eInvalidInput for null, eStringTooLong for 256 characters or more.
  Kymo::ErrorStatus setName(const char* name);
  const std::string& componentDescription() const { return mDescription; }
  Kymo::ErrorStatus setComponentDescription(const char* text);

private:
  std::uint16_t mNumber = 0;
  std::string mName;
  std::string mDescription;
};

/// Line work of the kinds in `appliesTo` whose source colour is `color` gets `component`.
class QorLineWorkRule : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorLineWorkRule)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorLineWorkRule();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Versions below 40 hold a colour index in place of the colour.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The colour travels as an index only.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  std::uint16_t component() const { return mComponent; }
  Kymo::ErrorStatus setComponent(std::uint16_t component);
  std::uint32_t appliesTo() const { return mAppliesTo; }
  Kymo::ErrorStatus setAppliesTo(std::uint32_t bits);
  const KyCmColor& color() const { return mColor; }
  Kymo::ErrorStatus setColor(const KyCmColor& color);
  const std::string& ruleDescription() const { return mDescription; }
  /// eInvalidInput for null, eStringTooLong for 256 characters or more.
  Kymo::ErrorStatus setRuleDescription(const char* text);

private:
  std::uint16_t mComponent = 1;
  std::uint32_t mAppliesTo = 1;
  KyCmColor mColor;
  std::string mDescription;
};

class QorImp2dSectionStyle : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImp2dSectionStyle)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImp2dSectionStyle();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// The record part, the components and the rules, so copies, clones and
  /// undo keep the style's line work.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void describe(QorDesc& list) const override;

  QorImpArray& components() { return mComponents; }
  const QorImpArray& components() const { return mComponents; }
  QorImpArray& rules() { return mRules; }
  const QorImpArray& rules() const { return mRules; }

private:
  QorImpArray mComponents;
  QorImpArray mRules;
};

class QorDb2dSectionStyle : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDb2dSectionStyle)
  static constexpr std::int16_t kFirstVersion = 30;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDb2dSectionStyle();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImp2dSectionStyle::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  int componentCount() const;
  /// Null outside the list.
  const QorLineWorkComponent* componentAt(int index) const;
  QorLineWorkComponent* componentAt(int index);
  /// The first component with the number, or null.
  const QorLineWorkComponent* componentByNumber(std::uint16_t number) const;
  /// A component numbered 0 is numbered count + 20 first; the style takes it.
  Kymo::ErrorStatus addComponent(std::unique_ptr<QorLineWorkComponent> component);
  Kymo::ErrorStatus removeComponentAt(int index);
  /// eInvalidInput when no component has the number.
  Kymo::ErrorStatus removeComponentByNumber(std::uint16_t number);
  int ruleCount() const;
  /// Null outside the list.
  const QorLineWorkRule* ruleAt(int index) const;
  QorLineWorkRule* ruleAt(int index);
  Kymo::ErrorStatus addRule(std::unique_ptr<QorLineWorkRule> rule);
  Kymo::ErrorStatus removeRuleAt(int index);

  QorImp2dSectionStyle* imp2d() { return static_cast<QorImp2dSectionStyle*>(imp()); }
  const QorImp2dSectionStyle* imp2d() const
  {
    return static_cast<const QorImp2dSectionStyle*>(imp());
  }

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDb2dSectionStyle*& style, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};

/// The drawing's dictionary "QOR_2D_SECTION_STYLES".
class QorDict2dSectionStyle : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDict2dSectionStyle)
  static constexpr const char* kName = "QOR_2D_SECTION_STYLES";
  /// The working drawing's without one.
  explicit QorDict2dSectionStyle(KyDbDatabase* database = nullptr);
};

/// The drawing's "Standard" 2d section style, made with the dictionary when
/// missing; null when it can't be stored.
KyDbObjectId defaultSectionStyleId(KyDbDatabase* database);
