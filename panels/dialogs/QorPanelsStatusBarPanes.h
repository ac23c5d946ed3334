// QorPanelsStatusBarPanes.h - the panel module's panes on each drawing's
// status bar: a label and, beside it, a pop-up pane that names the display
// configuration in force and offers the configuration command when clicked.
#pragma once
#include <array>
#include <memory>
#include <string>

#include "KyEdStatusBar.h"

class KyApDocument;

/// A pane of the family: ordered against the family's other panes on a bar.
/// Takes itself off its bar when deleted.
class QorPane : public KyPane {
public:
  ~QorPane() override;
  void OnLButtonDown(UINT, POINT) override {}
  void OnRButtonDown(UINT, POINT) override {}
  void OnLButtonDblClk(UINT, POINT) override {}
  /// The bar let the pane go (the drawing closes).
  void OnDelete() override { mBar = nullptr; }
  void SetFirstInteger(int value) override { mFirstInteger = value; }
  int FirstInteger() const override { return mFirstInteger; }
  void SetSecondInteger(int value) override { mSecondInteger = value; }
  int SecondInteger() const override { return mSecondInteger; }

  /// Brings the pane up to date for the document, putting it on the
  /// document's bar with `insert`; the pane's index there, or -1.
  virtual int update(KyApDocument* document, bool insert, int unused);
  void setOrder(int order) { mOrder = order; }
  int order() const { return mOrder; }
  /// Puts the pane on the bar after the family's panes of lower order.
  int insertInto(KyApStatusBar& bar);
  /// The pane's index on its bar; -1 off any bar.
  int indexOnBar() const;

protected:
  bool mUpdating = false;

private:
  KyApStatusBar* mBar = nullptr;
  int mFirstInteger = 0;
  int mSecondInteger = 0;
  int mOrder = -1;
};

/// Where a family pane goes on a bar: before the first family pane of a
/// higher order, else after the last family pane; 0 on a bar without any.
int qorPaneInsertionIndex(const QorPane& pane, const KyApStatusBar& bar);

/// The label: order 60.
class QorDisplayConfigurationPane : public QorPane {
public:
  int update(KyApDocument* document, bool insert, int unused) override;
};

/// The pop-up pane (order 70) and an inner spacer pane after it (order 80).
class QorDisplayConfigurationPopupPane : public QorPane {
public:
  QorDisplayConfigurationPopupPane();
  /// Queues the display-configuration command in the current document when
  /// it is idle.
  void OnLButtonDown(UINT flags, POINT point) override;
  int update(KyApDocument* document, bool insert, int unused) override;
  bool hasText(const std::string& text) const { return mText == text; }

private:
  std::string mText;
  std::unique_ptr<QorPane> mInner;
};

/// The two panes of one document, made on its first update.
class QorPanelsStatusBarPanes {
public:
  virtual ~QorPanelsStatusBarPanes() = default;
  /// Nothing without a document or its bar; else updates (or makes and
  /// inserts) both panes and redraws the bar.
  void update(KyApDocument* document);
  /// 0 the label, 1 the pop-up pane; null for other indices or before the
  /// first update.
  QorPane* pane(int index) const;

private:
  std::array<std::unique_ptr<QorPane>, 2> mPanes;
};
