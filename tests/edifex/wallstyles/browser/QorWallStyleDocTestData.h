// QorWallStyleDocTestData.h - wall styles for the component document's
// tests: components named by letters, each with its own edge and width.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "KyAfxFrame.h"
#include "KyDbDatabase.h"
#include "QorDbDispRepWallModel.h"
#include "QorDbDispRepWallPlan.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorOverride.h"

/// A component of the name, edge base and width base.
inline std::unique_ptr<QorWallStyleComp> qorTestComponent(const std::string& name, double edge,
                                                          double width, std::uint16_t id)
{
  auto made = std::make_unique<QorWallStyleComp>();
  made->setId(id);
  made->setName(name);
  made->setEdgeOffset(QorInstanceBasedValue::fixed(edge));
  made->setWidth(QorInstanceBasedValue::fixed(width));
  return made;
}

/// A style of components named by the letters of `names`, in the drawing:
/// component i has edge 10 i and width 5 + i.
inline KyDbObjectId qorTestAddStyle(KyDbDatabase* database, const char* name,
                                    const std::string& names)
{
  QorDictWallStyle styles(database);
  if (!styles.isValid(false))
    return {};
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbWallStyle::cast(record.get());
  for (std::size_t i = 0; i < names.size(); ++i)
    style->addComponent(qorTestComponent(std::string(1, names[i]), 10.0 * double(i),
                                         5.0 + double(i), std::uint16_t(i + 1)));
  KyDbObjectId id;
  styles.setAt(name, std::move(record), &id);
  return id;
}

/// The style's component names, a letter each as the tests name them.
inline std::string qorTestComponentNames(KyDbObjectId style)
{
  std::string letters;
  KyDbOpenGuard<QorDbWallStyle> opened(style, KyDbOpenMode::eForRead);
  for (int i = 0; opened && i < opened->componentCount(); ++i)
    letters += std::as_const(*opened).componentAt(i)->name();
  return letters;
}

/// A copy of the style's component at `index`; a new component outside the list.
inline QorWallStyleComp qorTestComponentAt(KyDbObjectId style, int index)
{
  KyDbOpenGuard<QorDbWallStyle> opened(style, KyDbOpenMode::eForRead);
  const QorWallStyleComp* found = opened ? std::as_const(*opened).componentAt(index) : nullptr;
  return found ? *found : QorWallStyleComp();
}

/// A view of the class over the document, a child of `owner` filling `place`;
/// null when its window is not made. The window owns the view.
template <class View, class Document>
View* qorTestCreateView(CWnd& owner, Document& document, const RECT& place)
{
  CCreateContext context;
  context.m_pCurrentDoc = &document;
  auto* view = new View;
  context.m_pNewViewClass = view->GetRuntimeClass();
  return view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, place, &owner, 1, &context) ? view
                                                                                      : nullptr;
}

/// The style's own display properties of the class; null without.
template <class Props> KyDbObjectId qorTestOwnProps(KyDbObjectId style)
{
  KyDbOpenGuard<QorDbWallStyle> opened(style, KyDbOpenMode::eForRead);
  for (int i = 0; opened && i < opened->overrideCount(); ++i)
    if (const auto* entry = QorOverrideDispProps::cast(opened->getOverride(i)))
      if (KyDbOpenGuard<Props> found(entry->dispPropsId(), KyDbOpenMode::eForRead); found)
        return entry->dispPropsId();
  return {};
}

/// One text of each component's display components in the style's own
/// properties of the class, joined by spaces ("223 183").
template <class Props, class Text> std::string qorTestDisplayTexts(KyDbObjectId style, Text&& text)
{
  KyDbOpenGuard<Props> props(qorTestOwnProps<Props>(style), KyDbOpenMode::eForRead);
  std::string told;
  for (int i = 0; props && i < props->componentCount(); ++i)
    told += (i ? " " : "") + text(*props, i);
  return told;
}

/// The outline colours of the style's plan display.
inline std::string qorTestPlanColours(KyDbObjectId style)
{
  return qorTestDisplayTexts<QorDbDispPropsWallPlan>(style, [](const auto& props, int i) {
    return std::to_string(props.entityAt(i)->colorIndex());
  });
}

inline std::string qorTestPlanHatches(KyDbObjectId style)
{
  return qorTestDisplayTexts<QorDbDispPropsWallPlan>(
      style, [](const auto& props, int i) { return props.hatchAt(i)->patternName(); });
}

inline std::string qorTestModelColours(KyDbObjectId style)
{
  return qorTestDisplayTexts<QorDbDispPropsWallModel>(style, [](const auto& props, int i) {
    return std::to_string(props.entityAt(i)->colorIndex());
  });
}

/// The drawing written to a temporary file `name` (".qdf" or ".dxf" by its
/// extension) and read back into `reread`; the first failure.
inline Kymo::ErrorStatus qorTestRoundTrip(KyDbDatabase& drawing, const std::string& name,
                                          KyDbDatabase& reread)
{
  const std::string path = (std::filesystem::path(testing::TempDir()) / name).string();
  std::filesystem::remove(path);
  const bool qdf = std::filesystem::path(name).extension() == ".qdf";
  if (const Kymo::ErrorStatus es = qdf ? drawing.saveAs(path) : drawing.dxfOut(path);
      es != Kymo::eOk)
    return es;
  return reread.readDrawingFile(path);
}
