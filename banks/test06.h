// Test 6 and its ten questions, in the order they are posed.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "core/catalogue.h"

namespace quiz::banks {

// Question 8 asks for the owner of an example e-mail address. The address is
// plainly fictional: "zz" is a two-letter code kept for private use and never
// given to a country. Answers 1, 3 and 4 are cut from the one host name, and the
// prompt is joined from it at compile time, so the four texts cannot disagree.
inline constexpr std::string_view ExampleUser = "user_name";
inline constexpr std::string_view ExampleHost = "mail.school.zz";
inline constexpr std::string_view ExampleHostTail = ExampleHost.substr(ExampleHost.find('.') + 1);
inline constexpr std::string_view ExampleCountryLabel =
    ExampleHost.substr(ExampleHost.rfind('.') + 1);
inline constexpr std::string_view AddressPromptStart =
    "Задан адрес электронной почты в сети Internet: ";
inline constexpr std::string_view AddressPromptEnd = ". Каково имя владельца электронного адреса? ";
inline constexpr std::string_view AtSign = "@";

// Text joined from pieces at compile time, stored in the program image.
template <std::size_t Size>
struct JoinedText {
    std::array<char, Size> Chars{};
    constexpr std::string_view View() const { return {Chars.data(), Chars.size()}; }
};

template <const std::string_view&... Pieces>
constexpr auto Join() {
    JoinedText<(Pieces.size() + ...)> joined;
    auto out = joined.Chars.begin();
    ((out = std::copy(Pieces.begin(), Pieces.end(), out)), ...);
    return joined;
}

inline constexpr auto ExampleAddressPrompt =
    Join<AddressPromptStart, ExampleUser, AtSign, ExampleHost, AddressPromptEnd>();

inline constexpr TestDefinition Test06{
    .Number = 6,
    .Topic = "Компьютерные телекоммуникации",
    .MenuCaption = "тест 6. Тема:Компьютерные телекоммуникации",
    .WindowCaption = "Тест 6 - Тема: \"Компьютерные телекоммуникации\"",
    .Questions = {{
        {"Какой из способов подключения к Интернет обеспечивает наибольшие возможности для доступа "
         "к информационным ресурсам?",
         {"постоянное соединение по оптоволоконному каналу",
          "удаленный доступ по коммутируемому телефонному каналу",
          "постоянное соединение по выделенному телефонному каналу",
          "терминальное соединение по коммутируемому телефонному каналу"},
         1},
        {"Модем - это... ",
         {"почтовая программа", "сетевой протокол", "сервер Интернет", "техническое устройство"},
         4},
        {"Модем, передающий информацию со скоростью 28 800 бит/с, может передать две страницы "
         "текста (3 600 байт) в течение... ",
         {"1  минут", "1  час", "1  секунд", "1  день"},
         3},
        {"Электронная почта (e-mail) позволяет передавать... ",
         {"только сообщения", "только файлы", "сообщения и приложенные файлы", "видеоизображения"},
         3},
        {"Какой протокол является базовым в Интернет? ", {"HTTP", "HTML", "TCP", "TCP/IP"}, 4},
        {"Компьютер, подключенный к Интернет, обязательно имеет... ",
         {"IP -адрес", "web -сервер", "домашнюю web - страницу", "доменное имя"},
         1},
        {"Гиперссылки на web - странице могут обеспечить переход... ",
         {"только в пределах данной web - страницы", "только на web - страницы данного сервера",
          "на любую web - страницу данного региона",
          "на любую web - страницу любого сервера Интернет"},
         4},
        {ExampleAddressPrompt.View(),
         {ExampleHost, ExampleUser, ExampleHostTail, ExampleCountryLabel},
         2},
        {"Браузеры (например, Microsoft Internet Explorer) являются... ",
         {"серверами Интернет", "антивирусными программами", "трансляторами языка программирования",
          "средством просмотра web-страниц"},
         4},
        {"Web-страницы имеют формат (расширение)... ", {"*.txt", "*.htm", "*.doc", "*.exe"}, 2},
    }},
};

}  // namespace quiz::banks
