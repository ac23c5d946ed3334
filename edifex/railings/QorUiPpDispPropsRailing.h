// QorUiPpDispPropsRailing.h - the pages of the railing display properties
// with what only railings have: in the model the custom blocks that replace
// components and three options, in plan the custom profiles and one option.
// The records are added, edited and removed on the display properties at
// once; the options reach them through the sheet's OK.
#pragma once
#include "QorDbRailingStyle.h"
#include "QorUiPp.h"

class QorDbDispProps;

/// What the two pages share: the list of records with Add, Edit and Remove,
/// and the option that leaves every record unused.
class QorUiPpDispPropsRailingCustom : public QorUiPpObject {
public:
  /// The controls of a page: its list, its buttons and its disabling box.
  struct Controls {
    int list, add, edit, remove, disabling;
  };

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  int selection() const { return mSelection; }
  bool listChanged() const { return mListChanged; }
  int disabledOption() const { return mDisabled; }

protected:
  QorUiPpDispPropsRailingCustom(UINT templateId, Controls controls);
  virtual const KyRxClass* propsClass() const = 0;
  virtual void readOptions(const QorDbDispProps& props) = 0;
  virtual void writeOptions(QorDbDispProps& props) const = 0;
  virtual int recordCount() const = 0;
  virtual QorRailingCustomRecord recordAt(int index) const = 0;
  /// The line of a record in the list.
  virtual std::string lineOf(const QorRailingCustomRecord& record) const = 0;
  /// The page's dialog over the record: true when it ended with OK and
  /// wrote its values into the record.
  virtual bool edit(QorRailingCustomRecord& record) = 0;
  /// Stores a record: a new one (index -1) or the one at the index.
  virtual Kymo::ErrorStatus store(int index, const QorRailingCustomRecord& record) = 0;
  virtual Kymo::ErrorStatus removeAt(int index) = 0;
  QorDbDispProps* props() const { return mProps; }
  int mDisabled = 0;

private:
  void fillList();
  void enableControls();
  void onAdd();
  void onEdit();
  void onRemove();

  Controls mControls;
  int mSelection = -1;
  bool mListChanged = false;
  QorDbDispProps* mProps = nullptr;
};

class QorUiPpDispPropsRailingModelOther : public QorUiPpDispPropsRailingCustom {
  DECLARE_DYNCREATE(QorUiPpDispPropsRailingModelOther)
public:
  static constexpr UINT kTemplate = 2727;
  static constexpr Controls kControls{2360, 1175, 1191, 1225, 1325};
  static constexpr int kSecondOption = 1324;
  static constexpr int kThirdOption = 1323;

  QorUiPpDispPropsRailingModelOther();
  void DoDataExchange(CDataExchange* dx) override;

protected:
  const KyRxClass* propsClass() const override;
  void readOptions(const QorDbDispProps& props) override;
  void writeOptions(QorDbDispProps& props) const override;
  int recordCount() const override;
  QorRailingCustomRecord recordAt(int index) const override;
  std::string lineOf(const QorRailingCustomRecord& record) const override;
  bool edit(QorRailingCustomRecord& record) override;
  Kymo::ErrorStatus store(int index, const QorRailingCustomRecord& record) override;
  Kymo::ErrorStatus removeAt(int index) override;

private:
  int mSecondOptionOff = 0;
  int mThirdOptionOff = 0;
};

class QorUiPpDispPropsRailingPlanOther : public QorUiPpDispPropsRailingCustom {
  DECLARE_DYNCREATE(QorUiPpDispPropsRailingPlanOther)
public:
  static constexpr UINT kTemplate = 2728;
  static constexpr Controls kControls{2362, 1181, 1195, 1232, 1326};

  QorUiPpDispPropsRailingPlanOther();

protected:
  const KyRxClass* propsClass() const override;
  void readOptions(const QorDbDispProps& props) override;
  void writeOptions(QorDbDispProps& props) const override;
  int recordCount() const override;
  QorRailingCustomRecord recordAt(int index) const override;
  std::string lineOf(const QorRailingCustomRecord& record) const override;
  bool edit(QorRailingCustomRecord& record) override;
  Kymo::ErrorStatus store(int index, const QorRailingCustomRecord& record) override;
  Kymo::ErrorStatus removeAt(int index) override;
};
