#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace petarda {

// The game's font is indexed by Windows-1251 codes; sources hold UTF-8. Converts UTF-8 to
// Windows-1251: ASCII as is, Cyrillic letters (and Ё/ё) to their single bytes, anything else
// to '?'.
std::string toCp1251(std::string_view utf8);

// The languages the game speaks: Russian, and English for a player without it.
enum class Language { Russian, English };

// Every text the game writes on the screen, named. The formats take their numbers with %i.
enum class Text : int {
    // the status panel
    ClassMiner,
    ClassArmoured,
    ClassShooter,
    TimeWord,
    ExperienceLine,
    ExperienceThousands,
    LevelLine,
    LivesLine,
    HealthLine,
    ShieldLine,
    ShockLine,
    PowerLine,
    DuelLine,
    ScoreLine,
    // the pause
    PauseTitle,
    PauseQuit,
    PauseDebris,
    PauseTransitions,
    GodModeLine,
    // the title and the end screens
    VersionLine,
    Congratulations,
    WonPassed,
    WonThanks,
    WonGodMode,
    WonGodKeys,
    WonGodFunctionKeys,
    WonEnjoy,
    DuelVictory,
    // the menu
    Campaign,
    RandomLevels,
    OnePlayer,
    TwoPlayers,
    TwoPlayersDuel,
    FirstMiner,
    FirstArmoured,
    FirstShooter,
    SecondMiner,
    SecondArmoured,
    SecondShooter,
    Controls1,
    Controls2,
    Controls3,
    Controls4,
    Controls5,
    StartAt1,
    StartAt11,
    StartAt21,
    StartAt41,
    Wins3,
    Wins5,
    Wins11,
    Wins20,
    SecondPerson,
    SecondWeak,
    SecondMedium,
    SecondStrong,
    KeyUpLabel,
    KeyDownLabel,
    KeyLeftLabel,
    KeyRightLabel,
    KeyBombLabel,
    KeyDetonateLabel,
    KeyShockLabel,
    KeyShieldLabel,
    KeyLeftName,
    KeyUpName,
    KeyRightName,
    KeyDownName,
    NewGame,
    LoadGame,
    Exit,
    MusicOff,
    LoadControls,
    SaveControls,
    NoLoadAfterDuel,
    NoSavedGame,
    SavedGameDamaged,
    NotWritten,
    // the notices
    SoundName,
    MusicName,
    VolumeOff,
    Decibels,
    // network play
    NetWaitingForPlayer,
    NetConnecting,
    NetPlayerJoined,
    NetConnected,
    NetOtherVersion,
    NetPeerLeft,
    NetPeerLeftGame,
    NetPeerSilent,
    NetDesync,
    NetNoPause,
    NetworkOff,
    NetworkHost,
    NetworkJoin,
    NetworkAddress,
    NetCannotListen,
    NetCannotJoin,
    NetUnreachable,
    Count
};
constexpr std::size_t kTextCount = static_cast<std::size_t>(Text::Count);

// The language the texts are shown in; Russian until set.
void setLanguage(Language language);
Language language();
// A text in the language shown, or in the one given, as Windows-1251 bytes.
const std::string& text(Text id);
const std::string& text(Text id, Language language);

// The language named on the command line: "ru" or "en"; nothing for any other name.
std::optional<Language> languageNamed(std::string_view name);
// The language of the system's messages, from the environment's values (nullptr for one not
// set): the first entry of the colon-separated LANGUAGE that is Russian or English, unless
// the locale is plain C or POSIX; otherwise the locale, the first set of LC_ALL, LC_MESSAGES
// and LANG. Russian when that names Russian, English in every other case.
Language systemLanguage(const char* languageList, const char* lcAll, const char* lcMessages,
                        const char* lang);
// The same from the process's environment.
Language systemLanguage();

// The line the screen shows for a file of the game that could not be written (the reason goes
// to standard error): "Не удалось записать" and the file's name, in Windows-1251.
std::string notWrittenLine(const std::string& path);

} // namespace petarda
