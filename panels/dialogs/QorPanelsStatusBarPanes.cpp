// QorPanelsStatusBarPanes.cpp - the label and configuration panes.
#include "QorPanelsStatusBarPanes.h"

#include "KyApDocManager.h"
#include "QorPanelsApp.h"
#include "QorPanelsDocReactor.h"

namespace {

// Puts a label and a clickable configuration name on a drawing's status bar and keeps them
// current. QorPanelsStatusBarPanes creates each pane the first time the document has a bar and
// afterwards only refreshes it. The panes find their place by order number among the other QorPane
// objects, so the order has to be set before insertInto is called. A pane remembers the bar it was
// inserted in and removes itself from it when destroyed, so the bar must outlive it.
constexpr int kLabelOrder = 60;
constexpr int kPopupOrder = 70;
constexpr int kInnerOrder = 80;
constexpr unsigned kLabelText = 23405;
constexpr unsigned kLabelTextEnd = 23407;
constexpr unsigned kPopupInitialText = 23854;
constexpr unsigned kPopupToolTip = 23855;
constexpr const char* kConfigurationCommand = "QorDisplayManagerConfigsSelection\n";

/// Marks a pane as updating for its scope, so an update it sets off returns at once.
class PaneUpdateScope {
public:
  // Build it only after finding the flag false: a nested scope would clear the flag while the
  // outer update still runs.
  explicit PaneUpdateScope(bool& updating) : mUpdating(updating) { mUpdating = true; }
  ~PaneUpdateScope() { mUpdating = false; }
  PaneUpdateScope(const PaneUpdateScope&) = delete;
  PaneUpdateScope& operator=(const PaneUpdateScope&) = delete;

private:
  bool& mUpdating;
};

} // namespace

QorPane::~QorPane()
{
  if (mBar)
    mBar->Remove(this);
}

int QorPane::update(KyApDocument*, bool, int)
{
  return -1;
}

int QorPane::insertInto(KyApStatusBar& bar)
{
  const int index = bar.Insert(qorPaneInsertionIndex(*this, bar), this);
  // Remembered only after a successful insertion, so the destructor doesn't remove a pane that
  // never got on the bar.
  if (index >= 0)
    mBar = &bar;
  return index;
}

int QorPane::indexOnBar() const
{
  for (int i = 0; mBar && i < mBar->GetPaneCount(); ++i)
    if (mBar->GetPane(i) == this)
      return i;
  return -1;
}

// Panes of other kinds are skipped but keep their places. With a foreign pane, then orders 60 and
// 80, an order of 70 gives index 2, before the 80. Equal orders go behind the present ones;
// without any QorPane the result is 0.
int qorPaneInsertionIndex(const QorPane& pane, const KyApStatusBar& bar)
{
  int afterLast = 0;
  for (int i = 0; i < bar.GetPaneCount(); ++i) {
    const auto* other = dynamic_cast<const QorPane*>(bar.GetPane(i));
    if (!other)
      continue;
    if (other->order() > pane.order())
      return i;
    afterLast = i + 1;
  }
  return afterLast;
}

// The label's text is fixed, so a refresh without `insert` changes nothing and gives -1.
int QorDisplayConfigurationPane::update(KyApDocument* document, bool insert, int)
{
  if (mUpdating)
    return -1;
  PaneUpdateScope scope(mUpdating);
  KyApStatusBar* bar = kyedDrawingStatusBar(document);
  if (!bar || !insert)
    return -1;
  setOrder(kLabelOrder);
  SetStyle(kKyPaneNoBorders);
  SetText(qorPanelsText(kLabelText) + qorPanelsText(kLabelTextEnd));
  return insertInto(*bar);
}

QorDisplayConfigurationPopupPane::QorDisplayConfigurationPopupPane()
    : mText(qorPanelsText(kPopupInitialText))
{
}

void QorDisplayConfigurationPopupPane::OnLButtonDown(UINT, POINT)
{
  KyApDocManager* documents = kyDocManagerPtr();
  KyApDocument* document = documents ? documents->curDocument() : nullptr;
  // A command of its own runs only between commands, never inside one.
  if (!document || !documents->isQuiescent())
    return;
  documents->sendStringToExecute(document, kConfigurationCommand, false);
}

int QorDisplayConfigurationPopupPane::update(KyApDocument* document, bool insert, int)
{
  if (mUpdating)
    return -1;
  PaneUpdateScope scope(mUpdating);
  KyApStatusBar* bar = kyedDrawingStatusBar(document);
  if (!bar)
    return -1;
  int index = -1;
  if (insert) {
    setOrder(kPopupOrder);
    SetStyle(kKyPanePopUp);
    SetToolTipText(qorPanelsText(kPopupToolTip));
    // Stays right after the inner pane is inserted, since that one's higher order puts it behind
    // this pane.
    index = insertInto(*bar);
    mInner = std::make_unique<QorPane>();
    mInner->setOrder(kInnerOrder);
    mInner->SetStyle(kKyPaneNoBorders);
    mInner->SetMaxWidth(1);
    mInner->SetText({});
    mInner->insertInto(*bar);
  }
  // Done on insertion and on refresh alike; this replaces the initial text from the constructor.
  mText = qorPanelsConfigurationName(document->database());
  SetText(mText);
  return insert ? index : indexOnBar();
}

void QorPanelsStatusBarPanes::update(KyApDocument* document)
{
  KyApStatusBar* bar = kyedDrawingStatusBar(document);
  // Returns before any pane is made, so a later call with a bar still inserts them.
  if (!bar)
    return;
  for (int index = 0; index < 2; ++index) {
    std::unique_ptr<QorPane>& pane = mPanes[static_cast<std::size_t>(index)];
    if (pane) {
      pane->update(document, false, 0);
      continue;
    }
    // The pane is stored before its update runs, so a nested call finds it and returns at its
    // updating flag instead of inserting a second one.
    if (index == 0)
      pane = std::make_unique<QorDisplayConfigurationPane>();
    else
      pane = std::make_unique<QorDisplayConfigurationPopupPane>();
    pane->update(document, true, 0);
  }
  // Once, after both panes have changed.
  bar->Update();
}

QorPane* QorPanelsStatusBarPanes::pane(int index) const
{
  if (index < 0 || index > 1)
    return nullptr;
  return mPanes[static_cast<std::size_t>(index)].get();
}
