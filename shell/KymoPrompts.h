// KymoPrompts.h - reading numbers, points, words and objects from the answers
// to a command's prompts, and adding what a command makes to model space.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class KyDbEntity;
class KymoCommandLine;

/// A finite number written in full ("2.5", "-1e3"); nothing otherwise.
std::optional<double> kymoParseNumber(const std::string& text);
/// "x,y" or "x,y,z"; nothing otherwise.
std::optional<KyGePoint3d> kymoParsePoint(const std::string& text);
/// The point of an answer; a missing or bad answer prints why.
std::optional<KyGePoint3d> kymoPointAnswer(const std::optional<std::string>& answer);
/// Asks "File name: "; an empty answer prints why.
std::optional<std::string> kymoAskFileName(KymoCommandLine& commandLine);
/// True when `answer` is `word` or a leading part of it, in any case ("C" for "Close").
bool kymoIsWord(const std::string& answer, const char* word);

/// Asks "Specify <what>: "; a missing or bad answer prints why.
std::optional<double> kymoAskNumber(KymoCommandLine& commandLine, const char* what);
std::optional<KyGePoint3d> kymoAskPoint(KymoCommandLine& commandLine, const char* what);

/// The id of an answer: a handle, or "Last" for the last object of model
/// space; nothing (and why) when no object answers to it.
std::optional<KyDbObjectId> kymoObjectOf(const std::string& answer);
/// The objects given until an empty answer; nothing when one of them is unknown.
std::optional<std::vector<KyDbObjectId>> kymoAskObjects(KymoCommandLine& commandLine);

/// Appends to the current drawing's model space (the entity takes the
/// drawing's current colour and layer).
Kymo::ErrorStatus kymoAppend(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id);
/// kymoAppend, printing "Can't add the <what>: ..." when it fails.
bool kymoAdded(const char* what, std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id);
