/*
 * Holds every text the game shows, in Russian and English, and hands it out as Windows-1251 bytes
 * for the game's font. The UTF-8 table kEntries is converted by toCp1251 once, on the first
 * lookup, into two arrays indexed by Text, so each later lookup is a plain index. The language
 * shown is one file-level value, Russian until setLanguage changes it, and text(id) reads it at
 * every call. systemLanguage picks a language from the environment and languageNamed from a
 * command-line word; neither of them sets it.
 */
#include "text.h"

#include <array>
#include <cstdlib>

namespace petarda {

// Works one UTF-8 sequence at a time and writes one output byte per character, so the result is
// never longer than the input, which is why reserving utf8.size() is enough.
std::string toCp1251(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        // ASCII bytes need no decoding and keep their value in Windows-1251.
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
            continue;
        }
        // Decode one sequence; malformed bytes become '?'.
        char32_t cp = 0;
        int more = 0;
        // The lead byte's top bits give the count of continuation bytes, and its low bits start
        // the code point. Anything else, such as a stray continuation byte 0x80..0xBF, becomes one
        // '?'.
        if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            more = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            more = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            more = 3;
        } else {
            out.push_back('?');
            ++i;
            continue;
        }
        // The sequence's last byte would lie at i + more, so a sequence cut off by the end of the
        // input gives one '?' and ends the conversion there.
        if (i + more >= utf8.size()) {
            out.push_back('?');
            break;
        }
        bool ok = true;
        // Each continuation byte adds six bits. For example, "Д" is D0 94, so cp = 0x10, then
        // (0x10 << 6) | 0x14 = 0x414.
        for (int k = 1; k <= more; ++k) {
            const auto cc = static_cast<unsigned char>(utf8[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // On a bad continuation byte only the lead byte is consumed, so the bytes after it are
        // read again as fresh input.
        i += ok ? static_cast<std::size_t>(more) + 1 : 1;
        if (!ok) {
            out.push_back('?');
            continue;
        }
        // А..я (U+0410..U+044F) lie in one run from 0xC0 in Windows-1251, so 0x414 maps to 0xC0 +
        // 4 = 0xC4. Ё and ё are the only letters outside that run. Characters from four-byte
        // sequences, and every other code point, become '?'.
        if (cp >= 0x410 && cp <= 0x44F)
            out.push_back(static_cast<char>(0xC0 + (cp - 0x410)));
        else if (cp == 0x401)
            out.push_back(static_cast<char>(0xA8));
        else if (cp == 0x451)
            out.push_back(static_cast<char>(0xB8));
        else
            out.push_back('?');
    }
    return out;
}

namespace {

// One text in both languages. The position of the entry in kEntries must equal id, because lookups
// index by id and never search.
struct Entry {
    Text id;
    const char* russian; // UTF-8
    const char* english;
};

// The one table of the game's screen texts. Each English line keeps to the room its Russian
// line has on the screen (the panel's labels end before the bars, the buttons' captions fit
// their buttons, the pause fits the field).
constexpr Entry kEntries[] = {
    {Text::ClassMiner, "МИНЁР", "MINER"},
    {Text::ClassArmoured, "БРОНЕВИК", "TANK"},
    {Text::ClassShooter, "СТРЕЛОК", "SHOOTER"},
    {Text::TimeWord, "ВРЕМЯ", "TIME"},
    {Text::ExperienceLine, "ОПЫТ: %i\n", "EXP:  %i\n"},
    {Text::ExperienceThousands, "ОПЫТ: %iК\n", "EXP:  %iK\n"},
    {Text::LevelLine, "УРОВЕНЬ %i\n", "LEVEL %i\n"},
    {Text::LivesLine, "ЖИЗНЕЙ:%i\n", "LIVES:%i\n"},
    {Text::HealthLine, "ЖИЗНЬ:%i\n", "LIFE:   %i\n"},
    {Text::ShieldLine, "ЩИТ:  %i\n", "SHIELD: %i\n"},
    {Text::ShockLine, "ШОК:  %i\n", "SHOCK:  %i\n"},
    {Text::PowerLine, "МОЩЬ: %i\n", "POWER:  %i\n"},
    {Text::DuelLine, "БИТВА ДО %i ПОБЕД", "DUEL TO %i WINS"},
    {Text::ScoreLine, "СЧЕТ %i : %i", "SCORE %i : %i"},
    {Text::PauseTitle, "П А У З А", "P A U S E"},
    {Text::PauseQuit, "ЧТОБЫ ВЫЙТИ В ГЛАВНОЕ МЕНЮ НАЖМИТЕ Q", "PRESS Q TO LEAVE FOR THE MAIN MENU"},
    {Text::PauseDebris, "F11 - ВКЛЮЧИТЬ/ОТКЛЮЧИТЬ ВЗРЫВ", "F11 - EXPLOSION DEBRIS ON/OFF"},
    {Text::PauseTransitions, "F12 - ВКЛЮЧИТЬ/ОТКЛЮЧИТЬ ЗАСТАВКУ МЕЖДУ УРОВНЯМИ",
     "F12 - PICTURES BETWEEN LEVELS ON/OFF"},
    {Text::GodModeLine, "РЕЖИМ БОГА ВКЛЮЧЕН", "GOD MODE IS ON"},
    {Text::VersionLine, "МИНЁР 2000 БЕТА ВЕРСИЯ 0.9", "MINER 2000 BETA VERSION 0.9"},
    {Text::Congratulations, "П О З Д Р А В Л Я Е М !", "C O N G R A T U L A T I O N S !"},
    {Text::WonPassed, "ВЫ ТОЛЬКО ЧТО БЛАГОПОЛУЧНО ПРОШЛИ ИГРУ МИНЁР 2000",
     "YOU HAVE JUST MADE IT THROUGH THE WHOLE OF MINER 2000"},
    {Text::WonThanks, "В БЛАГОДАРНОСТЬ ЗА ВРЕМЯ ПОТРАЧЕННОЕ НА ИГРУ",
     "AS THANKS FOR THE TIME YOU GAVE THE GAME"},
    {Text::WonGodMode, "ВЫ ТЕПЕРЬ ИМЕЕТЕ ВОЗМОЖНОСТЬ ВОЙТИ В РЕЖИМ БОГА",
     "YOU CAN NOW ENTER GOD MODE"},
    {Text::WonGodKeys, "ДЛЯ ЭТОГО ВО ВРЕМЯ ПАУЗЫ ЗАЖМИТЕ КЛАВИШИ К И Т ",
     "TO DO SO, HOLD DOWN K, I AND T IN THE PAUSE"},
    {Text::WonGodFunctionKeys, "ПРИ ЭТОМ СТАНОВЯТСЯ ДОСТУПНЫМИ КЛАВИШИ F5, F6, F7, F8",
     "THEN THE KEYS F5, F6, F7 AND F8 WORK TOO"},
    {Text::WonEnjoy, "Н А С Л А Ж Д А Й Т Е С Ь !", "E N J O Y !"},
    {Text::DuelVictory, "ВЫ ОДЕРЖАЛИ ПОБЕДУ", "VICTORY IS YOURS"},
    {Text::Campaign, "Кампания", "Campaign"},
    {Text::RandomLevels, "Случайные уровни", "Random levels"},
    {Text::OnePlayer, "1 игрок", "1 player"},
    {Text::TwoPlayers, "2 игрока", "2 players"},
    {Text::TwoPlayersDuel, "2 игрока - Поединок", "2 players - Duel"},
    {Text::FirstMiner, "1ый игрок: Минёр", "Player 1: Miner"},
    {Text::FirstArmoured, "1ый игрок: Броневик", "Player 1: Tank"},
    {Text::FirstShooter, "1ый игрок: Стрелок", "Player 1: Shooter"},
    {Text::SecondMiner, "2ой игрок: Минёр", "Player 2: Miner"},
    {Text::SecondArmoured, "2ой игрок: Броневик", "Player 2: Tank"},
    {Text::SecondShooter, "2ой игрок: Стрелок", "Player 2: Shooter"},
    {Text::Controls1, "Управление 1", "Controls 1"},
    {Text::Controls2, "Управление 2", "Controls 2"},
    {Text::Controls3, "Управление 3", "Controls 3"},
    {Text::Controls4, "Управление 4", "Controls 4"},
    {Text::Controls5, "Управление 5", "Controls 5"},
    {Text::StartAt1, "Начать с 1го уровня", "Start at level 1"},
    {Text::StartAt11, "с 11го уровня", "at level 11"},
    {Text::StartAt21, "с 21го уровня", "at level 21"},
    {Text::StartAt41, "с 41го уровня", "at level 41"},
    {Text::Wins3, "до 3 побед", "to 3 wins"},
    {Text::Wins5, "до 5 побед", "to 5 wins"},
    {Text::Wins11, "до 11 побед", "to 11 wins"},
    {Text::Wins20, "до 20 побед", "to 20 wins"},
    {Text::SecondPerson, "2ой игрок: человек", "Player 2: a person"},
    {Text::SecondWeak, "2ой: компьютер, слабый", "Player 2: computer, weak"},
    {Text::SecondMedium, "2ой: компьютер, средний", "Player 2: computer, medium"},
    {Text::SecondStrong, "2ой: компьютер, сильный", "Player 2: computer, strong"},
    {Text::KeyUpLabel, "Вверх: ", "Up: "},
    {Text::KeyDownLabel, "Вниз: ", "Down: "},
    {Text::KeyLeftLabel, "Влево: ", "Left: "},
    {Text::KeyRightLabel, "Вправо: ", "Right: "},
    {Text::KeyBombLabel, "Бомба: ", "Bomb: "},
    {Text::KeyDetonateLabel, "Взорвать: ", "Detonate: "},
    {Text::KeyShockLabel, "Шок: ", "Shock: "},
    {Text::KeyShieldLabel, "Щит: ", "Shield: "},
    {Text::KeyLeftName, "Влево", "LEFT"},
    {Text::KeyUpName, "Вверх", "UP"},
    {Text::KeyRightName, "Вправо", "RIGHT"},
    {Text::KeyDownName, "Вниз", "DOWN"},
    {Text::NewGame, "Новая игра", "New game"},
    {Text::LoadGame, "Загрузить", "Load"},
    {Text::Exit, "Выход", "Exit"},
    {Text::MusicOff, "Выкл", "Off"},
    {Text::LoadControls, "Загрузить управление", "Load controls"},
    {Text::SaveControls, "Записать управление", "Save controls"},
    {Text::NoLoadAfterDuel, "После поединка загрузка недоступна: начните новую игру",
     "No loading after a duel: start a new game"},
    {Text::NoSavedGame, "Сохранённой игры нет", "There is no saved game"},
    {Text::SavedGameDamaged, "Сохранённая игра повреждена и не загружена",
     "The saved game is damaged and was not loaded"},
    {Text::NotWritten, "Не удалось записать ", "Could not write "},
    {Text::SoundName, "ЗВУК", "SOUND"},
    {Text::MusicName, "МУЗЫКА", "MUSIC"},
    {Text::VolumeOff, "ВЫКЛ", "OFF"},
    {Text::Decibels, "ДБ", "DB"},
    {Text::NetWaitingForPlayer, "Ждём второго игрока: порт %i", "Waiting for player 2 on port %i"},
    {Text::NetConnecting, "Связываемся с первым игроком", "Connecting to player 1"},
    {Text::NetPlayerJoined, "Второй игрок с нами: начните игру на двоих",
     "Player 2 has joined: start a two-player game"},
    {Text::NetConnected, "Связь есть: игру начнёт первый игрок",
     "Connected: player 1 starts the game"},
    {Text::NetOtherVersion, "У второго компьютера другая версия игры",
     "The other computer runs another version"},
    {Text::NetPeerLeft, "Второй компьютер отключился", "The other computer has left"},
    {Text::NetPeerLeftGame, "Другой игрок вышел из игры", "The other player left the game"},
    {Text::NetPeerSilent, "Нет связи со вторым компьютером: ждём %i с",
     "No word from the other computer: waiting %i s"},
    {Text::NetDesync, "Игры на двух компьютерах разошлись: запись сохранена",
     "The two computers' games differ: the recording is kept"},
    {Text::NetNoPause, "В игре по сети паузы нет: Escape - выйти",
     "No pause in a network game: Escape leaves it"},
    {Text::NetworkOff, "Сеть: нет", "Network: off"},
    {Text::NetworkHost, "Сеть: ждём игрока", "Network: wait for player 2"},
    {Text::NetworkJoin, "Сеть: к ", "Network: join "},
    {Text::NetworkAddress, "Адрес: ", "Address: "},
    {Text::NetCannotListen, "Порт %i занят или недоступен", "Port %i is in use or not available"},
    {Text::NetCannotJoin, "Этот адрес не найден", "There is no such address"},
    {Text::NetUnreachable, "Второй компьютер не отвечает", "The other computer does not answer"},
};
// A Text added without an entry, or an entry without a Text, stops the build here.
static_assert(std::size(kEntries) == kTextCount, "a text without its entry");
// Runs at compile time: each entry's id must equal its index, so a swapped or skipped entry fails
// the static_assert below instead of showing the wrong text.
constexpr bool inOrder() {
    for (std::size_t i = 0; i < std::size(kEntries); ++i)
        if (static_cast<std::size_t>(kEntries[i].id) != i) return false;
    return true;
}
static_assert(inOrder(), "the entries follow the order of Text");

using Table = std::array<std::string, kTextCount>;

// The function-local static is built on the first call from any thread and kept for the whole run.
// Returned references therefore stay valid forever. Index 0 holds Russian and 1 holds English; any
// language other than Russian gets English.
const Table& table(Language language) {
    static const auto tables = [] {
        std::array<Table, 2> t;
        for (std::size_t i = 0; i < kTextCount; ++i) {
            t[0][i] = toCp1251(kEntries[i].russian);
            t[1][i] = toCp1251(kEntries[i].english);
        }
        return t;
    }();
    return tables[language == Language::Russian ? 0 : 1];
}

// The state that setLanguage, language and text(id) share. Nothing else in this file writes it.
Language shown = Language::Russian;

// "ru", "ru_RU.UTF-8", "ru@..." name Russian; "en..." English; anything else neither.
std::optional<Language> languageOfLocale(std::string_view name) {
    // A name shorter than two characters gives a shorter substr and so never matches. The third
    // character must end the code: "rus" and "english" name neither language, while "ru_RU.UTF-8"
    // and "en" do.
    auto is = [&](std::string_view code) {
        return name.substr(0, 2) == code &&
               (name.size() == 2 || name[2] == '_' || name[2] == '.' || name[2] == '@');
    };
    if (is("ru")) return Language::Russian;
    if (is("en")) return Language::English;
    return std::nullopt;
}

} // namespace

// Only changes what later calls of text(id) return. Strings already fetched keep the language they
// were fetched in.
void setLanguage(Language language) {
    shown = language;
}

Language language() {
    return shown;
}

const std::string& text(Text id) {
    return text(id, shown);
}

// The id cast must be below kTextCount; Text::Count itself has no entry.
const std::string& text(Text id, Language language) {
    return table(language)[static_cast<std::size_t>(id)];
}

// Exact match only: "RU", "ru_RU" or "russian" give nothing.
std::optional<Language> languageNamed(std::string_view name) {
    if (name == "ru") return Language::Russian;
    if (name == "en") return Language::English;
    return std::nullopt;
}

// The locale is the first of LC_ALL, LC_MESSAGES and LANG that is set and not empty. When none is,
// the locale stays empty, which counts as not plain, so LANGUAGE is still read.
Language systemLanguage(const char* languageList, const char* lcAll, const char* lcMessages,
                        const char* lang) {
    std::string_view locale;
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) {
            locale = value;
            break;
        }
    // Under the C or POSIX locale the LANGUAGE list is ignored. For example, LANGUAGE="ru" with
    // LANG="C" gives English, because "C" names neither language.
    const bool plain = locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
    if (languageList && !plain) {
        std::string_view list = languageList;
        // Entries are tried left to right. With LANGUAGE="de:ru:en", "de" gives nothing and "ru"
        // returns Russian. Empty entries from "::" name nothing and are skipped.
        while (!list.empty()) {
            const std::size_t colon = list.find(':');
            if (const auto found = languageOfLocale(list.substr(0, colon))) return *found;
            // find gave npos, so the whole remaining list was the last entry; without this break,
            // remove_prefix(npos + 1) would wrap to 0 and loop forever.
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    // Reached when no LANGUAGE entry named either language. A locale that names neither, or no
    // locale at all, gives English.
    return languageOfLocale(locale).value_or(Language::English);
}

// A variable that is not set comes back from getenv as nullptr, which the overload above skips.
Language systemLanguage() {
    return systemLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                          std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

// Only the part after the last '/' is shown, so "saves/game.sav" gives "game.sav". A name without
// '/' is shown whole. The prefix text already ends in a space. Non-ASCII characters in the name
// that are not Cyrillic letters become '?'.
std::string notWrittenLine(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return text(Text::NotWritten) +
           toCp1251(slash == std::string::npos ? path : path.substr(slash + 1));
}

} // namespace petarda
