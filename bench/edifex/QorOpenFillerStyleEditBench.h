// bench/edifex/QorOpenFillerStyleEditBench.h - one change of a door or
// window style's frame in a drawing of many elements of that style and as
// many of another, as the style sheet or the command-line editor makes it:
// the style written and closed, the elements of the style told through the
// relation graph and drawn anew. The counter "othersRedrawn" stays 0.
#pragma once
#include <benchmark/benchmark.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorSpaces.h"

#include "../QorBenchModules.h"

/// The elements a change reached.
template <class Element> class QorRedrawnElements : public KyDbDatabaseReactor {
public:
  void objectModified(const KyDbDatabase*, const KyDbObject* object) override
  {
    if (Element::cast(object))
      ids.insert(object->objectId());
  }
  std::set<KyDbObjectId> ids;
};

/// The counters `counter` (elements of the style reached) and "others"
/// `Counter` (those of the other style: 0), and the items done.
inline void qorBenchCountReached(benchmark::State& state, const std::set<KyDbObjectId>& reached,
                                 const std::set<KyDbObjectId>& ours,
                                 const std::set<KyDbObjectId>& theirs, const std::string& counter)
{
  std::size_t others = 0, own = 0;
  for (KyDbObjectId id : reached) {
    others += theirs.count(id);
    own += ours.count(id);
  }
  std::string capital = counter;
  capital[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capital[0])));
  state.counters["others" + capital] = double(others);
  state.counters[counter] = double(own);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

template <class Dict, class Style>
KyDbObjectId qorBenchAddStyle(KyDbDatabase* database, const char* name)
{
  Dict styles(database);
  KyDbObjectId id;
  if (styles.isValid())
    styles.setAt(name, std::make_unique<Style>(), &id);
  return id;
}

/// The elements of the style, free in the current space, drawn with its frame.
template <class Element>
std::set<KyDbObjectId> qorBenchAppendElements(KyDbObjectId style, std::int64_t count)
{
  std::set<KyDbObjectId> elements;
  for (std::int64_t i = 0; i < count; ++i) {
    auto element = std::make_unique<Element>();
    element->setStyleId(style);
    element->setFrameWidth(QorDbOpenFiller::kFrameOfStyle);
    KyDbObjectId id;
    qorAppendToCurrentSpace(std::move(element), id);
    elements.insert(id);
  }
  return elements;
}

/// One change of the frame of a style of `state.range(0)` elements among
/// as many of another style; the counters say which were redrawn.
template <class Element, class Style, class Dict>
void qorBenchChangeStyleFrame(benchmark::State& state)
{
  if (!qorBenchLoadModule("QorEdifex40")) {
    state.SkipWithError("the building-element plug-in didn't load");
    return;
  }
  KyApDocument* document = kyDocManagerPtr()->newDocument();
  KyDbDatabase* database = document->database();
  const KyDbObjectId edited = qorBenchAddStyle<Dict, Style>(database, "Edited"),
                     other = qorBenchAddStyle<Dict, Style>(database, "Other");
  const std::set<KyDbObjectId> ours = qorBenchAppendElements<Element>(edited, state.range(0));
  const std::set<KyDbObjectId> theirs = qorBenchAppendElements<Element>(other, state.range(0));
  QorRedrawnElements<Element> redrawn;
  database->addReactor(&redrawn);
  double frame = 50.0;
  for (auto _ : state) {
    frame = frame == 50.0 ? 60.0 : 50.0;
    KyDbOpenGuard<Style>(edited, KyDbOpenMode::eForWrite)->setFrameWidth(frame);
  }
  database->removeReactor(&redrawn);
  qorBenchCountReached(state, redrawn.ids, ours, theirs, "redrawn");
}
