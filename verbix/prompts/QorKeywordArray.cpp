// QorKeywordArray.cpp - keyword lists and the strings built from them.
#include "QorKeywordArray.h"

#include "QorResourceManager.h"

QorKeywordInfo::QorKeywordInfo(std::string localName, std::string globalName,
                               std::string displayText)
    : mLocal(std::move(localName)), mGlobal(std::move(globalName)), mDisplay(std::move(displayText))
{
}

QorKeywordArray::QorKeywordArray(const char* resourceLibraryName)
    : mLibrary(resourceLibraryName ? resourceLibraryName : "")
{
}

std::string QorKeywordArray::text(unsigned id) const
{
  std::string loaded;
  QorResourceManager::loadString(loaded, mLibrary, id);
  return loaded;
}

void QorKeywordArray::add(const char* local, const char* global, int shown, int enabled)
{
  add(local, global, local, shown, enabled);
}

void QorKeywordArray::add(unsigned localId, const char* global, int shown, int enabled)
{
  const std::string local = text(localId);
  add(local.c_str(), global, local.c_str(), shown, enabled);
}

void QorKeywordArray::add(const char* local, const char* global, const char* display, int shown,
                          int enabled)
{
  auto& item = mItems.emplace_back(std::make_unique<QorKeywordInfo>(
      local ? local : "", global ? global : "", display ? display : ""));
  item->setShown(shown);
  item->setEnabled(enabled);
}

void QorKeywordArray::add(unsigned localId, const char* global, unsigned displayId, int shown,
                          int enabled)
{
  add(text(localId).c_str(), global, text(displayId).c_str(), shown, enabled);
}

bool QorKeywordArray::normalise(int& first, int& last) const
{
  if (first == -1)
    first = 0;
  if (last == -1)
    last = count() - 1;
  return last >= first && first <= count() - 1 && last <= count() - 1;
}

void QorKeywordArray::setEnabled(int value, int first, int last)
{
  if (!normalise(first, last))
    return;
  for (int i = first; i <= last; ++i) {
    at(i)->setEnabled(value);
    at(i)->setShown(value);
  }
}

void QorKeywordArray::setShown(int value, int first, int last)
{
  if (!normalise(first, last))
    return;
  for (int i = first; i <= last; ++i)
    at(i)->setShown(value);
}

void QorKeywordArray::setDefault(int index)
{
  for (int i = 0; i < count(); ++i)
    at(i)->setDefault(i == index);
}

bool QorKeywordArray::findGlobal(const char* name, int& index) const
{
  for (int i = 0; i < count(); ++i)
    if (name && at(i)->globalName() == name) {
      index = i;
      return true;
    }
  return false;
}

bool QorKeywordArray::findEnabled(int n, int& index) const
{
  for (int i = 0; i < count(); ++i)
    if (at(i)->isEnabled() && --n == 0) {
      index = i;
      return true;
    }
  return false;
}

void QorKeywordArray::keywordString(std::string& out) const
{
  std::string locals, globals;
  for (const auto& item : mItems) {
    if (!item->isEnabled())
      continue;
    locals += (locals.empty() ? "" : " ") + item->localName();
    globals += (globals.empty() ? "" : " ") + item->globalName();
  }
  out = locals + " _ " + globals;
}

void QorKeywordArray::bracketList(std::string& out) const
{
  std::string global, display;
  bracketList(out, global, display, false);
}

void QorKeywordArray::bracketList(std::string& out, std::string& defaultGlobal,
                                  std::string& defaultDisplay, bool includeDefault) const
{
  out.clear();
  defaultGlobal.clear();
  defaultDisplay.clear();
  std::string joined;
  for (const auto& item : mItems) {
    if (item->isDefault()) {
      defaultGlobal = item->globalName();
      defaultDisplay = item->displayText();
      if (!includeDefault)
        continue;
    }
    if (item->isEnabled() && item->isShown())
      joined += (joined.empty() ? "" : "/") + item->displayText();
  }
  if (!joined.empty())
    out = "[" + joined + "]";
}
