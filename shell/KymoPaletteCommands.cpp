// KymoPaletteCommands.cpp - the property palette and the tool palette from
// the command line: PALETTE, TOOLPALETTE and TOOL.
#include "KymoPaletteCommands.h"

#include <charconv>
#include <filesystem>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdUi.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "KyRxHost.h"
#include "KyTcCatalog.h"
#include "KyWinMenu.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// The next word of the command's line; nothing when cancelled.
std::optional<std::string> word(const char* prompt)
{
  // Every status but kKyEdNormal counts as cancelled. An empty text answered normally still comes
  // back as an engaged optional, so callers test the optional, not the string.
  std::string text;
  if (kyedGetString(0, prompt, text) != kKyEdNormal)
    return std::nullopt;
  return text;
}

/// The words left on the command's line.
std::vector<std::string> restOfLine()
{
  // The loop asks only while an answer is already waiting, so it never stops to prompt the user. A
  // cancel part way ends it and keeps the words read so far.
  std::vector<std::string> words;
  while (kymoHasPendingAnswer())
    if (auto next = word("\nValue: "))
      words.push_back(*next);
    else
      break;
  return words;
}

// PALETTE takes its action as the first word. kymoIsWord accepts leading parts, so the order of
// the tests settles ties: "S" matches Show, tested first, while "SE" fails Show at its second
// letter and reaches Set. An empty action matches nothing and gets the usage line.
bool palette()
{
  const auto action = word("\nPalette [Show/Hide/Dump/Set]: ");
  if (!action)
    return false;
  if (kymoIsWord(*action, "SHOW") || kymoIsWord(*action, "HIDE")) {
    kyppPaletteSet().put_Visible(kymoIsWord(*action, "SHOW") ? VARIANT_TRUE : VARIANT_FALSE);
    return true;
  }
  if (kymoIsWord(*action, "DUMP")) {
    const std::vector<KyPpRow> rows = kyppRows();
    kyutPrintf("\n%s", rows.empty() ? "The palette lists nothing.\n" : kyppDump(rows).c_str());
    return true;
  }
  if (!kymoIsWord(*action, "SET")) {
    kyutPrintf("\npalette: Show, Hide, Dump or Set, not \"%s\".", action->c_str());
    return false;
  }
  const auto name = word("\nProperty: ");
  // The value stays empty when the property name was cancelled, so the one test below covers both
  // prompts and name can be dereferenced after it.
  auto value = name ? word("\nValue: ") : std::nullopt;
  if (!value)
    return false;
  // A value with blanks (a command line) takes the rest of the line.
  for (const std::string& more : restOfLine())
    *value += " " + more;
  // kyppSetValue answers with a reason, and an empty one means the value was set. That turns into
  // the command's result.
  const std::string why = kyppSetValue(*name, *value);
  if (!why.empty())
    kyutPrintf("\n%s", why.c_str());
  return why.empty();
}

/// A relative palette file the current folder lacks, from the running
/// script's folder when it is there.
std::string besideScript(const std::string& file)
{
  // With an error_code, exists answers false for a path it can't examine instead of throwing.
  std::error_code error;
  const std::filesystem::path path(file);
  if (path.is_absolute() || std::filesystem::exists(path, error) || kymoScriptFolder().empty())
    return file;
  // With the script in jobs and the file given as tools.xml, this tries jobs/tools.xml. When that
  // is missing too, the name goes back as typed.
  const std::filesystem::path beside = std::filesystem::path(kymoScriptFolder()) / path;
  return std::filesystem::exists(beside, error) ? beside.string() : file;
}

// Load looks beside the script for a missing relative file; Save uses the name just as given. Both
// words are read before the action is checked, so a wrong action is reported only after the file
// was answered.
bool toolPalette()
{
  const auto action = word("\nTool palette [Load/Save]: ");
  const auto file = action ? word("\nFile: ") : std::nullopt;
  if (!file)
    return false;
  // A step that fails may leave its reason here. When kyedMayWriteFile answers no, save is not
  // called, the reason stays empty and nothing more is printed below.
  std::string why;
  bool done = false;
  if (kymoIsWord(*action, "LOAD"))
    done = kytcPalette().load(besideScript(*file), why);
  else if (kymoIsWord(*action, "SAVE"))
    done = kyedMayWriteFile(*file, ".xml") && kytcPalette().save(*file, why);
  else
    why = "toolpalette: Load or Save, not \"" + *action + "\".";
  if (done && kymoIsWord(*action, "LOAD"))
    kyutPrintf("\n%s on the palette.",
               kyutCounted(static_cast<long long>(kytcPalette().size()), "tool").c_str());
  if (!done && !why.empty())
    kyutPrintf("\n%s", why.c_str());
  return done;
}

/// The drag a drop line names: "--objects [#HANDLE ...]" (the pick-first
/// selection when no handle follows), "--file PATH" or "--style NAME" (a
/// style of the drawing, as a module's style browser drags it).
CComPtr<IDataObject> dragOf(const std::vector<std::string>& words)
{
  // There may be no current drawing. Only the object form needs one here, so it is tested further
  // down with that form. The option words must match exactly, unlike the actions read through
  // kymoIsWord.
  KyDbDatabase* db = kymoCurrentDatabase();
  if (!words.empty() && words[0] == "--file" && words.size() == 2)
    return kytcFileDrag(words[1]);
  if (!words.empty() && words[0] == "--style" && words.size() == 2) {
    std::string why;
    CComPtr<IDataObject> drag = kytcStyleDrag(words[1], why);
    if (!drag)
      kyutPrintf("\n%s", why.c_str());
    return drag;
  }
  if (words.empty() || words[0] != "--objects" || !db) {
    kyutPrintf("\ntool: drop --objects [#HANDLE ...], --file PATH or --style NAME.");
    return {};
  }
  // One unknown handle gives up the whole drop, so a tool never gets part of the named objects.
  std::vector<KyDbObjectId> ids;
  for (std::size_t i = 1; i < words.size(); ++i) {
    const KyDbObjectId id = kyedEntityOfHandle(*db, words[i]);
    if (id.isNull()) {
      kyutPrintf("\nThe drawing has no object %s.", words[i].c_str());
      return {};
    }
    ids.push_back(id);
  }
  if (ids.empty())
    kyedGetCurrentSelectionSet(ids);
  return kytcObjectDrag(db, ids);
}

/// The command entries of a menu and its submenus, in the order shown;
/// each line of `listing` numbers one (submenus as indented headings).
void menuEntries(HMENU menu, int depth, std::vector<UINT>& ids, std::string& listing)
{
  // GetMenuItemCount answers -1 for a handle that is no menu, and the loop then does nothing.
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    char text[256] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // Two blanks at the top level and two more for each level below: depth 1 gives four.
    const std::string indent(static_cast<std::size_t>(2 + 2 * depth), ' ');
    if (HMENU sub = GetSubMenu(menu, i)) {
      listing += "\n" + indent + text + ":";
      // The submenu adds to the same ids, so the numbers run on instead of starting again at 1.
      menuEntries(sub, depth + 1, ids, listing);
    } else if (!(GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR)) {
      // The id goes in before the number is written, which makes entry N the one at ids[N - 1].
      // For Cut, a separator and a submenu Copy with A and B, the listing reads 1. Cut, Copy:, 2.
      // A, 3. B.
      ids.push_back(GetMenuItemID(menu, i));
      listing += "\n" + indent + std::to_string(ids.size()) + ". " + text;
    }
  }
}

/// "menu" lists the tool's context menu; "menu N" chooses its entry N.
bool toolMenu(std::size_t n)
{
  const std::vector<std::string> words = restOfLine();
  // This function destroys the menu, so each branch below sets done and falls through to
  // DestroyMenu instead of returning. That call takes the submenus along.
  HMENU menu = kytcPalette().contextMenu(n);
  std::vector<UINT> ids;
  std::string listing;
  menuEntries(menu, 0, ids, listing);
  std::size_t choice = 0;
  const std::string word = words.empty() ? std::string() : words.front();
  // The entire word has to be a number in range: "2x" stops before its end, and "0" is refused
  // because the index below is choice - 1. Without a word the conversion fails too, which is why
  // the empty list is tested first.
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), choice);
  bool done = true;
  if (words.empty()) {
    kyutPrintf("\nContext menu of tool %zu:%s", n, listing.c_str());
  } else if (error != std::errc() || end != word.data() + word.size() || choice < 1 ||
             choice > ids.size()) {
    kyutPrintf("\nThe menu of tool %zu has no entry %s.", n, word.c_str());
    done = false;
  } else if (kytcPalette().chooseMenuEntry(n, ids[choice - 1]) == E_NOTIMPL) {
    // A tool answers its own entries as it likes; the palette's are not here.
    kyutPrintf("\nEntry %zu is the palette's own; it does nothing here.", choice);
  }
  DestroyMenu(menu);
  return done;
}

// TOOL reads a tool number and an action, and some actions read more of the line. "D" means Drop
// because it is tested before Dependencies; "DE" reaches the latter.
bool tool()
{
  const auto number = word("\nTool number: ");
  const auto action =
      number ? word("\nTool [Click/Edit/Save/Drop/Menu/Dependencies]: ") : std::nullopt;
  if (!action)
    return false;
  std::size_t n = 0;
  const auto [end, error] = std::from_chars(number->data(), number->data() + number->size(), n);
  // Nothing past this test runs without an entry for n, and the Dependencies branch relies on that
  // when it dereferences the entry.
  if (error != std::errc() || end != number->data() + number->size() || !kytcPalette().entry(n)) {
    kyutPrintf("\nThe palette has no tool %s.", number->c_str());
    return false;
  }
  HRESULT hr = E_INVALIDARG;
  if (kymoIsWord(*action, "CLICK")) {
    hr = kytcPalette().click(n);
  } else if (kymoIsWord(*action, "EDIT")) {
    // Edit only begins the edit; a later TOOL command with Save calls endEdit for the same number.
    hr = kytcPalette().beginEdit(n);
  } else if (kymoIsWord(*action, "SAVE")) {
    hr = kytcPalette().endEdit(n);
  } else if (kymoIsWord(*action, "MENU")) {
    return toolMenu(n);
  } else if (kymoIsWord(*action, "DROP")) {
    CComPtr<IDataObject> drag = dragOf(restOfLine());
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (!drag)
      return false;
    // A drop counts as done only when the call succeeded and the tool also set an effect. A
    // successful call that leaves DROPEFFECT_NONE means the tool refused the data.
    hr = kytcPalette().drop(n, drag, effect);
    if (!effect)
      kyutPrintf("\nTool %zu does not take what was dropped.", n);
    return effect != DROPEFFECT_NONE && SUCCEEDED(hr);
  } else if (kymoIsWord(*action, "DEPENDENCIES")) {
    const auto file = word("\nTool file: ");
    if (!file)
      return false;
    hr = kytcPalette().entry(n)->tool->copyDependencies(CComBSTR::fromUtf8(*file));
  } else {
    kyutPrintf("\ntool: Click, Edit, Save, Drop, Menu or Dependencies, not \"%s\".",
               action->c_str());
    return false;
  }
  if (FAILED(hr))
    kyutPrintf("\nTool %zu failed (0x%08X).", n, static_cast<unsigned>(hr));
  return SUCCEEDED(hr);
}

} // namespace

void addPaletteCommands(KymoShell& shell)
{
  // Only PALETTE is flagged transparent; the other two take the default flags.
  shell.addCommand("PALETTE", palette, KyEd::kTransparent);
  shell.addCommand("TOOLPALETTE", toolPalette);
  shell.addCommand("TOOL", tool);
}
