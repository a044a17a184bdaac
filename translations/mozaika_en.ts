<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru_RU">
<context>
    <name>AllFun</name>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>CrossPoleAccessible</name>
    <message>
        <source>Поле кроссворда</source>
        <translation>Puzzle board</translation>
    </message>
    <message>
        <source>Строка %1 решена</source>
        <translation>Row %1 solved</translation>
    </message>
    <message>
        <source>Столбец %1 решен</source>
        <translation>Column %1 solved</translation>
    </message>
    <message>
        <source>крестик</source>
        <translation>cross</translation>
    </message>
    <message>
        <source>вопрос</source>
        <translation>question mark</translation>
    </message>
    <message>
        <source>цвет %1</source>
        <translation>colour %1</translation>
    </message>
    <message>
        <source>закрашена</source>
        <translation>filled</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Строка %1, столбец %2: %3</source>
        <translation>Row %1, column %2: %3</translation>
    </message>
    <message>
        <source>Подсказка: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>Кроссворд решён</source>
        <translation>Puzzle solved</translation>
    </message>
    <message>
        <source>%1 цвета %2</source>
        <translation>%1 in colour %2</translation>
    </message>
    <message>
        <source>Строка %1</source>
        <translation>Row %1</translation>
    </message>
    <message>
        <source>Столбец %1</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>%1: нет чисел</source>
        <translation>%1: no numbers</translation>
    </message>
    <message>
        <source>%1: %2, выполнено %3 из %4</source>
        <translation>%1: %2, %3 of %4 done</translation>
    </message>
    <message>
        <source>чёрный</source>
        <translation>black</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>red</translation>
    </message>
    <message>
        <source>зелёный</source>
        <translation>green</translation>
    </message>
    <message>
        <source>жёлтый</source>
        <translation>yellow</translation>
    </message>
    <message>
        <source>синий</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>коричневый</source>
        <translation>brown</translation>
    </message>
    <message>
        <source>оранжевый</source>
        <translation>orange</translation>
    </message>
    <message>
        <source>фиолетовый</source>
        <translation>purple</translation>
    </message>
    <message>
        <source>розовый</source>
        <translation>pink</translation>
    </message>
    <message>
        <source>тёмно-синий</source>
        <translation>navy</translation>
    </message>
    <message>
        <source>оливковый</source>
        <translation>olive</translation>
    </message>
    <message>
        <source>лиловый</source>
        <translation>violet</translation>
    </message>
    <message>
        <source>лазурный</source>
        <translation>azure</translation>
    </message>
    <message>
        <source>пурпурный</source>
        <translation>magenta</translation>
    </message>
    <message>
        <source>голубой</source>
        <translation>cyan</translation>
    </message>
    <message>
        <source>ярко-зелёный</source>
        <translation>lime</translation>
    </message>
    <message>
        <source>светло-голубой</source>
        <translation>light blue</translation>
    </message>
    <message>
        <source>Цвет %1</source>
        <translation>Colour %1</translation>
    </message>
    <message>
        <source>Цвет %1, %2</source>
        <translation>Colour %1, %2</translation>
    </message>
    <message>
        <source>Столбцов: %1, строк: %2. Стрелки ведут курсор, пробел закрашивает, X ставит крестик, ? — вопрос</source>
        <translation>Columns: %1, rows: %2. Arrows move the cursor, Space fills, X puts a cross, ? a question mark</translation>
    </message>
</context>
<context>
    <name>Generator</name>
    <message>
        <source>Ширина и высота должны быть от %1 до %2.</source>
        <translation>Width and height must be from %1 to %2.</translation>
    </message>
    <message>
        <source>Число цветов должно быть от 2 до 17 (1 - черно-белый).</source>
        <translation>The number of colours must be from 2 to 17 (1 means black and white).</translation>
    </message>
    <message>
        <source>Для %1 цветов кроссворд %2x%3 слишком мал.</source>
        <translation>A %2x%3 puzzle is too small for %1 colours.</translation>
    </message>
    <message>
        <source>Сложность должна быть от 1 до 5.</source>
        <translation>The difficulty must be from 1 to 5.</translation>
    </message>
    <message>
        <source>Номер должен быть от 0 до %1.</source>
        <translation>The number must be from 0 to %1.</translation>
    </message>
    <message>
        <source>Отменено.</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>Не удалось составить кроссворд %1x%2 сложности %3: попробуйте другой номер или другую сложность.</source>
        <translation>Could not make a %1x%2 puzzle of difficulty %3: try another number or another difficulty.</translation>
    </message>
    <message>
        <source>Животное</source>
        <translation>Animal</translation>
    </message>
    <message>
        <source>Растение</source>
        <translation>Plant</translation>
    </message>
    <message>
        <source>Пейзаж</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Транспорт</source>
        <translation>Vehicle</translation>
    </message>
    <message>
        <source>Предмет</source>
        <translation>Thing</translation>
    </message>
    <message>
        <source>Знак</source>
        <translation>Letter or digit</translation>
    </message>
    <message>
        <source>Орнамент</source>
        <translation>Ornament</translation>
    </message>
    <message>
        <source>Лицо</source>
        <translation>Face</translation>
    </message>
    <message>
        <source>Узор</source>
        <translation>Pattern</translation>
    </message>
    <message>
        <source>Любой</source>
        <translation>Any</translation>
    </message>
    <message>
        <source>Нет такого рисунка.</source>
        <translation>No such picture family.</translation>
    </message>
    <message>
        <source>Кроссворд %1x%2 не бывает сложности %3; возможная сложность: %4.</source>
        <translation>A %1x%2 puzzle cannot have grade %3; possible grades: %4.</translation>
    </message>
</context>
<context>
    <name>ImageImport</name>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не обычный файл.</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; больше 64 МБ.</source>
        <translation>File &quot;%1&quot; is larger than 64 MB.</translation>
    </message>
    <message>
        <source>Картинка &quot;%1&quot; слишком велика: %2x%3 точек.</source>
        <translation>Picture &quot;%1&quot; is too large: %2x%3 pixels.</translation>
    </message>
    <message>
        <source>Не удается прочитать картинку &quot;%1&quot;: %2</source>
        <translation>Cannot read picture &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Пустая картинка.</source>
        <translation>The picture is empty.</translation>
    </message>
    <message>
        <source>Размер %1x%2 вне пределов 1..100.</source>
        <translation>Size %1x%2 is outside 1..100.</translation>
    </message>
    <message>
        <source>Число цветов должно быть от 1 до 17.</source>
        <translation>The number of colours must be from 1 to 17.</translation>
    </message>
    <message>
        <source>Очистка должна быть от 0 до %1.</source>
        <translation>The clean-up must be from 0 to %1.</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Файл &quot;%1&quot; не был прочитан целиком и потому не перезаписывается до выхода из игры.</source>
        <translation>File &quot;%1&quot; was not read in full, so it will not be overwritten until you quit the game.</translation>
    </message>
</context>
<context>
    <name>NonFormat</name>
    <message>
        <source>строка %1: непонятная строка &quot;%2&quot;</source>
        <translation>line %1: cannot understand &quot;%2&quot;</translation>
    </message>
    <message>
        <source>строка %1: размер &quot;%2&quot; вне пределов 1..100</source>
        <translation>line %1: size &quot;%2&quot; is outside 1..100</translation>
    </message>
    <message>
        <source>строка %1: цвет записывается как &quot;color a #RRGGBB&quot;</source>
        <translation>line %1: a colour is written as &quot;color a #RRGGBB&quot;</translation>
    </message>
    <message>
        <source>строка %1: &quot;%2&quot; идет раньше, чем %3</source>
        <translation>line %1: &quot;%2&quot; comes before %3</translation>
    </message>
    <message>
        <source>строка %1: после &quot;%2&quot; меньше %3 строк</source>
        <translation>line %1: fewer than %3 lines follow &quot;%2&quot;</translation>
    </message>
    <message>
        <source>нет ширины или высоты (width, height)</source>
        <translation>no width or height (width, height)</translation>
    </message>
    <message>
        <source>нет чисел строк или столбцов (rows, columns)</source>
        <translation>no clues for the rows or columns (rows, columns)</translation>
    </message>
    <message>
        <source>width и height изменены после чисел rows и columns</source>
        <translation>width and height are changed after the rows and columns clues</translation>
    </message>
    <message>
        <source>строка %1: цвет &quot;%2&quot; не описан строкой color</source>
        <translation>line %1: colour &quot;%2&quot; is not described by a color line</translation>
    </message>
    <message>
        <source>цвета &quot;%1&quot; и &quot;%2&quot; оба становятся цветом %3</source>
        <translation>colours &quot;%1&quot; and &quot;%2&quot; would both become colour %3</translation>
    </message>
    <message>
        <source>строка %1: неверное число &quot;%2&quot;</source>
        <translation>line %1: invalid number &quot;%2&quot;</translation>
    </message>
    <message>
        <source>больше 17 цветов (%1)</source>
        <translation>more than 17 colours (%1)</translation>
    </message>
    <message>
        <source>в goal %1 клеток, а нужно %2</source>
        <translation>goal has %1 cells, but %2 are needed</translation>
    </message>
    <message>
        <source>в goal неизвестный знак &quot;%1&quot;</source>
        <translation>unknown character &quot;%1&quot; in goal</translation>
    </message>
    <message>
        <source>строка %1: ожидается &quot;ключ: значение&quot;</source>
        <translation>line %1: &quot;key: value&quot; expected</translation>
    </message>
    <message>
        <source>строка %1: уровень &quot;%2&quot; вне пределов 1..5</source>
        <translation>line %1: level &quot;%2&quot; is outside 1..5</translation>
    </message>
    <message>
        <source>строка %1: в палитре &quot;%2&quot; нужно знак=цвет 1..17</source>
        <translation>line %1: the palette &quot;%2&quot; needs character=colour 1..17</translation>
    </message>
    <message>
        <source>строка %1: неизвестный ключ &quot;%2&quot;</source>
        <translation>line %1: unknown key &quot;%2&quot;</translation>
    </message>
    <message>
        <source>нет имени (name:)</source>
        <translation>no name (name:)</translation>
    </message>
    <message>
        <source>в рисунке %1 строк, а можно 1..100</source>
        <translation>the picture has %1 rows, but 1..100 are allowed</translation>
    </message>
    <message>
        <source>строка %1: ширина рисунка %2, а можно 1..100</source>
        <translation>line %1: the picture is %2 wide, but 1..100 is allowed</translation>
    </message>
    <message>
        <source>строка %1: ширина %2, а у первой строки рисунка %3</source>
        <translation>line %1: width %2, but the first row of the picture has %3</translation>
    </message>
    <message>
        <source>строка %1, знак %2: &quot;%3&quot; нет в палитре</source>
        <translation>line %1, character %2: &quot;%3&quot; is not in the palette</translation>
    </message>
    <message>
        <source>строка %1: в строке чисел больше %2 знаков</source>
        <translation>line %1: a line of clues longer than %2 characters</translation>
    </message>
</context>
<context>
    <name>NonImport</name>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; больше 16 МБ: это не кроссворд.</source>
        <translation>File &quot;%1&quot; is larger than 16 MB: it is not a puzzle.</translation>
    </message>
    <message>
        <source>у кроссворда больше одного решения</source>
        <translation>the puzzle has more than one solution</translation>
    </message>
    <message>
        <source>у кроссворда нет решения</source>
        <translation>the puzzle has no solution</translation>
    </message>
    <message>
        <source>не удалось доказать, что решение единственное</source>
        <translation>could not prove that the solution is unique</translation>
    </message>
    <message>
        <source>в строке или столбце больше %1 чисел</source>
        <translation>a row or column has more than %1 clues</translation>
    </message>
    <message>
        <source>рисунок %1 не сходится с числами</source>
        <translation>picture %1 does not match the clues</translation>
    </message>
</context>
<context>
    <name>OpenFiles</name>
    <message>
        <source>Кроссворд &quot;%1&quot; не может быть загружен: %2.</source>
        <translation>Puzzle &quot;%1&quot; cannot be loaded: %2.</translation>
    </message>
    <message>
        <source>в файле нет ни одного кроссворда</source>
        <translation>the file holds no puzzle</translation>
    </message>
</context>
<context>
    <name>ParamIni</name>
    <message>
        <source>
Игра работает с настройками по умолчанию; файл настроек не будет перезаписан до выхода из игры.</source>
        <translation>
The game runs with the default settings; the settings file will not be overwritten until you quit the game.</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Недостаточно памяти, игра будет закрыта.
Файлы игры не изменены.</source>
        <translation>Out of memory: the game will close.
The game&apos;s files have not been changed.</translation>
    </message>
    <message>
        <source>mozaika: для игры нужен графический рабочий стол (X11 или Wayland), а его нет: запустите игру из сеанса рабочего стола</source>
        <translation>mozaika: the game needs a graphical desktop (X11 or Wayland) and there is none: start it from a desktop session</translation>
    </message>
    <message>
        <source>Мозаика уже запущена с этими файлами игрока, но не отвечает:
%1
Закройте ее и запустите игру снова.</source>
        <translation>Mozaika is already running with these player files but does not answer:
%1
Close it and start the game again.</translation>
    </message>
    <message>
        <source>Лицензия: GNU GPL версии 3 или новее (GPL-3.0-or-later),
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;. Кроссворды, темы, картинки, звуки,
музыка и справка: CC BY-SA 4.0, &lt;https://creativecommons.org/licenses/by-sa/4.0/&gt;.
Это свободная программа: её можно изменять и распространять.
Никаких гарантий не предоставляется.
</source>
        <translation>Licence: GNU GPL version 3 or later (GPL-3.0-or-later),
&lt;https://www.gnu.org/licenses/gpl-3.0.html&gt;. Puzzles, themes, pictures, sounds,
music and help: CC BY-SA 4.0, &lt;https://creativecommons.org/licenses/by-sa/4.0/&gt;.
This is free software: you are free to change and redistribute it.
There is NO WARRANTY.
</translation>
    </message>
    <message>
        <source>Использование: mozaika [ФАЙЛ]
Японские кроссворды (нонограммы).

  ФАЙЛ           открыть после запуска: сохранённую игру (.mzs), набор
                 кроссвордов (.mzc) или кроссворд (.non)
  -h, --help     эта справка
  -v, --version  версия и лицензия

Игре нужен графический рабочий стол (X11 или Wayland). Параметры Qt
(-platform, -display и другие) тоже принимаются.
</source>
        <translation>Usage: mozaika [FILE]
Japanese crosswords (nonograms).

  FILE           to open once started: a saved game (.mzs), a puzzle
                 collection (.mzc) or a puzzle (.non)
  -h, --help     this help
  -v, --version  version and licence

The game needs a graphical desktop (X11 or Wayland). Qt&apos;s options
(-platform, -display and others) are taken as well.
</translation>
    </message>
</context>
<context>
    <name>QPrintPreviewDialog</name>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>SafeRead</name>
    <message>
        <source>&quot;%1&quot; - не обычный файл (устройство, канал или папка), он не читается.</source>
        <translation>&quot;%1&quot; is not a regular file (a device, pipe or folder): it is not read.</translation>
    </message>
    <message>
        <source>Не удается открыть файл &quot;%1&quot;: %2</source>
        <translation>Cannot open file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; больше %2 МБ, он не читается.</source>
        <translation>File &quot;%1&quot; is larger than %2 MB: it is not read.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%1&quot;: %2</source>
        <translation>Error reading file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Недостаточно памяти для чтения файла &quot;%1&quot;.</source>
        <translation>Not enough memory to read file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>на диске не хватает места</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>Не удается записать файл &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>слишком длинная цепочка ссылок</source>
        <translation>too long a chain of links</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не записан: на его месте не обычный файл (устройство, канал, папка или сокет).</source>
        <translation>File &quot;%1&quot; was not written: there is something other than a regular file in its place (a device, pipe, folder or socket).</translation>
    </message>
</context>
<context>
    <name>TCrossEditor</name>
    <message>
        <source>Решение единственное, сложность %1 из 5.</source>
        <translation>The solution is unique, difficulty %1 of 5.</translation>
    </message>
    <message>
        <source>Решений несколько: отмеченные клетки (%1) различаются в двух решениях. Измените рисунок около них.</source>
        <translation>There are several solutions: the marked cells (%1) differ between two of them. Change the picture near them.</translation>
    </message>
    <message>
        <source>Решений нет: числа противоречат друг другу.</source>
        <translation>There is no solution: the clues contradict each other.</translation>
    </message>
    <message>
        <source>Проверка прервана.</source>
        <translation>The check was stopped.</translation>
    </message>
    <message>
        <source>Решатель не справился за отведенное время: кроссворд слишком труден для проверки.</source>
        <translation>The solver ran out of time: the puzzle is too hard to check.</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Новый набор</source>
        <translation>New Collection</translation>
    </message>
    <message>
        <source>Открыть...</source>
        <translation>Open...</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Сохранить как...</source>
        <translation>Save As...</translation>
    </message>
    <message>
        <source>Импорт .non...</source>
        <translation>Import .non...</translation>
    </message>
    <message>
        <source>Из картинки...</source>
        <translation>From Picture...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Кроссворд</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Дублировать</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выше</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>Ниже</source>
        <translation>Move Down</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Помощь по редактору...</source>
        <translation>Editor Help...</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Уровень:</source>
        <translation>Level:</translation>
    </message>
    <message>
        <source>Размер:</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>Фон (пустая клетка)</source>
        <translation>Background (empty cell)</translation>
    </message>
    <message>
        <source>Цвет %1</source>
        <translation>Colour %1</translation>
    </message>
    <message>
        <source>Заливка</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>Залить область одного цвета (или Shift с кнопкой мыши)</source>
        <translation>Fill an area of one colour (or Shift with the mouse button)</translation>
    </message>
    <message>
        <source> пикс.</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Размер клетки</source>
        <translation>Cell size</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Редактор кроссвордов - %1[*]</source>
        <translation>Puzzle Editor - %1[*]</translation>
    </message>
    <message>
        <source>Рисунок изменен после проверки.</source>
        <translation>The picture was changed after the check.</translation>
    </message>
    <message>
        <source>Редактор кроссвордов</source>
        <translation>Puzzle Editor</translation>
    </message>
    <message>
        <source>Набор кроссвордов изменен. Сохранить изменения?</source>
        <translation>The puzzle collection has changed. Save the changes?</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t Save</translation>
    </message>
    <message>
        <source>Открыть набор кроссвордов</source>
        <translation>Open Puzzle Collection</translation>
    </message>
    <message>
        <source>Сохранить набор кроссвордов</source>
        <translation>Save Puzzle Collection</translation>
    </message>
    <message>
        <source>Импорт кроссвордов</source>
        <translation>Import Puzzles</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Проверка...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Рисунок изменен во время проверки: проверьте еще раз.</source>
        <translation>The picture was changed during the check: check it again.</translation>
    </message>
    <message>
        <source>Набор кроссвордов, не сохраненный при прошлом закрытии игры, восстановлен. Сохраните его командой «Сохранить как...».</source>
        <translation>The puzzle collection that was not saved when the game last closed has been restored. Save it with the “Save As...” command.</translation>
    </message>
    <message>
        <source>Решений несколько</source>
        <translation>Several solutions</translation>
    </message>
    <message>
        <source>Решения нет</source>
        <translation>No solution</translation>
    </message>
    <message>
        <source>Проверка кроссвордов перед сохранением...</source>
        <translation>Checking the puzzles before saving...</translation>
    </message>
    <message>
        <source>%1 «%2»</source>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>Решений несколько у кроссворда %1: игроку придется угадывать.</source>
        <translation>Several solutions in puzzle %1: the player will have to guess.</translation>
    </message>
    <message>
        <source>Решений несколько у кроссвордов %1: игроку придется угадывать.</source>
        <translation>Several solutions in puzzles %1: the player will have to guess.</translation>
    </message>
    <message>
        <source>Решения нет у кроссворда %1: его числа противоречат друг другу.</source>
        <translation>No solution for puzzle %1: its numbers contradict each other.</translation>
    </message>
    <message>
        <source>Решения нет у кроссвордов %1: их числа противоречат друг другу.</source>
        <translation>No solution for puzzles %1: their numbers contradict each other.</translation>
    </message>
    <message>
        <source>Сохранить набор всё равно?</source>
        <translation>Save the collection all the same?</translation>
    </message>
    <message>
        <source>Сохранить всё равно</source>
        <translation>Save all the same</translation>
    </message>
    <message>
        <source>Кроссворды</source>
        <translation>Puzzles</translation>
    </message>
    <message>
        <source>Кроссворды коллекции</source>
        <translation>The collection&apos;s puzzles</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>Height</translation>
    </message>
</context>
<context>
    <name>TCrossPole</name>
    <message>
        <source>Первый</source>
        <translation>First</translation>
    </message>
    <message>
        <source>Второй</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>Третий</source>
        <translation>Third</translation>
    </message>
    <message>
        <source>Четвертый</source>
        <translation>Fourth</translation>
    </message>
    <message>
        <source>Пятый</source>
        <translation>Fifth</translation>
    </message>
    <message>
        <source>%1 уровень</source>
        <translation>%1 level</translation>
    </message>
    <message>
        <source>&quot;МОЗАИКА&quot;</source>
        <translation>&quot;MOZAIKA&quot;</translation>
    </message>
    <message>
        <source>Игра команды Мозаики</source>
        <translation>By the Mozaika team</translation>
    </message>
    <message>
        <source>В описании темы &quot;%1&quot; не указан файл рисунка (ключ %2 раздела [Path])</source>
        <translation>The description of theme &quot;%1&quot; names no picture file (key %2 of section [Path])</translation>
    </message>
    <message>
        <source>Не найден файл рисунка &quot;%1&quot; (тема &quot;%2&quot;, ключ %3)</source>
        <translation>Picture file &quot;%1&quot; not found (theme &quot;%2&quot;, key %3)</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не является рисунком BMP: %2</source>
        <translation>File &quot;%1&quot; is not a BMP picture: %2</translation>
    </message>
    <message>
        <source>Не удается создать рисунок кроссворда</source>
        <translation>Cannot create the picture of the puzzle</translation>
    </message>
    <message>
        <source>Буфер обмена недоступен</source>
        <translation>The clipboard is not available</translation>
    </message>
    <message>
        <source>Не удается записать файл &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Не удается записать файл &quot;%1&quot;: ошибка записи рисунка</source>
        <translation>Cannot write file &quot;%1&quot;: error writing the picture</translation>
    </message>
    <message>
        <source>Файл рисунка &quot;%1&quot; лежит вне папки темы &quot;%2&quot; (ключ %3)</source>
        <translation>The picture file &quot;%1&quot; lies outside the theme folder &quot;%2&quot; (key %3)</translation>
    </message>
</context>
<context>
    <name>TEditorDoc</name>
    <message>
        <source>размер %1x%2 вне пределов 1..100</source>
        <translation>size %1x%2 is outside 1..100</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1, кроссворд %2: %3</source>
        <translation>%1, puzzle %2: %3</translation>
    </message>
    <message>
        <source>Последние %1 байт файла не составляют целой записи: при сохранении их не будет.</source>
        <translation>The last %1 bytes of the file do not make a whole record: they will be left out when saving.</translation>
    </message>
    <message>
        <source>Кроссворд %1 «%2» нельзя сохранить: %3</source>
        <translation>Puzzle %1 “%2” cannot be saved: %3</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
</context>
<context>
    <name>TFAbout</name>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Игра «Мозаика»</source>
        <translation>The game “Mozaika”</translation>
    </message>
    <message>
        <source>Программирование, идеи, графика</source>
        <translation>Programming, ideas, graphics</translation>
    </message>
    <message>
        <source>Команда «Мозаики»</source>
        <translation>The Mozaika team</translation>
    </message>
    <message>
        <source>Ввод кроссвордов, идеи, критика</source>
        <translation>Puzzles, ideas, criticism</translation>
    </message>
    <message>
        <source>Друзья и игроки «Мозаики»</source>
        <translation>Friends and players of Mozaika</translation>
    </message>
    <message>
        <source>Написать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Сайт</source>
        <translation>Website</translation>
    </message>
    <message>
        <source>Данная программа абсолютно бесплатна. Но если у вас есть желание и возможность, то поощрите нас денежной премией. Информация по оплате смотри</source>
        <translation>This program is completely free. But if you would like to and can, reward us with a donation. For how to pay, see</translation>
    </message>
    <message>
        <source>Об авторах</source>
        <translation>About the authors</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Версия 1.2. Лицензия: GNU GPL 3+</source>
        <translation>Version 1.2. Licence: GNU GPL 3+</translation>
    </message>
    <message>
        <source>Программа: GNU GPL версии 3 или новее (GPL-3.0-or-later).
Кроссворды, темы, картинки, звуки, музыка и справка: CC BY-SA 4.0.</source>
        <translation>The program: GNU GPL version 3 or later (GPL-3.0-or-later).
Puzzles, themes, pictures, sounds, music and help: CC BY-SA 4.0.</translation>
    </message>
</context>
<context>
    <name>TFParam</name>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Автор:</source>
        <translation>Author:</translation>
    </message>
    <message>
        <source>Версия:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Настройка &quot;Мозаики&quot;</source>
        <translation>Mozaika Settings</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Оформление</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Звуки</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Музыка</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Автоматически сохранять игру при выходе</source>
        <translation>Save the game automatically on exit</translation>
    </message>
    <message>
        <source>Загружать последнюю игру при запуске</source>
        <translation>Load the last game at start</translation>
    </message>
    <message>
        <source>Выдавать запрос при записи игры</source>
        <translation>Ask before saving over a game</translation>
    </message>
    <message>
        <source>Выдавать запрос при открытии игры</source>
        <translation>Ask before loading a game</translation>
    </message>
    <message>
        <source>Очистить статистику</source>
        <translation>Clear Statistics</translation>
    </message>
    <message>
        <source>Очистить таблицу лидеров</source>
        <translation>Clear Leaderboard</translation>
    </message>
    <message>
        <source>Меню по правой кнопке на поле</source>
        <translation>Right-click menu on the board</translation>
    </message>
    <message>
        <source>Использовать темы:</source>
        <translation>Use themes:</translation>
    </message>
    <message>
        <source>Название темы:</source>
        <translation>Theme name:</translation>
    </message>
    <message>
        <source>Добавить...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>Удалить...</source>
        <translation>Remove...</translation>
    </message>
    <message>
        <source>О теме</source>
        <translation>About Theme</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Не найден файл описания темы &quot;%1&quot;</source>
        <translation>Theme description file &quot;%1&quot; not found</translation>
    </message>
    <message>
        <source>Тема загружена не полностью</source>
        <translation>The theme was not loaded in full</translation>
    </message>
    <message>
        <source>Тема показана без рисунков: </source>
        <translation>The theme is shown without pictures: </translation>
    </message>
    <message>
        <source>Выберете папку с темой</source>
        <translation>Choose the folder of a theme</translation>
    </message>
    <message>
        <source>Тема должна лежать в своей папке внутри папки тем программы:<byte value="xd"/>
</source>
        <translation>A theme must be in a folder of its own inside the program&apos;s themes folder:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Попробуйте выбрать другую папку.</source>
        <translation><byte value="xd"/>
Try choosing another folder.</translation>
    </message>
    <message>
        <source>В данной папке файл тем не найден!<byte value="xd"/>
Попробуйте выбрать другую папку.</source>
        <translation>No theme file was found in this folder!<byte value="xd"/>
Try choosing another folder.</translation>
    </message>
    <message>
        <source>Имя папки &quot;</source>
        <translation>The folder name &quot;</translation>
    </message>
    <message>
        <source>&quot; нельзя записать в список тем: в нём есть знаки вне кодировки Windows-1251.<byte value="xd"/>
Попробуйте выбрать другую папку.</source>
        <translation>&quot; cannot be written into the theme list: it has characters outside the Windows-1251 code page.<byte value="xd"/>
Try choosing another folder.</translation>
    </message>
    <message>
        <source>Тема из папки &quot;</source>
        <translation>The theme in folder &quot;</translation>
    </message>
    <message>
        <source>&quot; не загружается:<byte value="xd"/>
</source>
        <translation>&quot; does not load:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source><byte value="xd"/>
Всё равно добавить её в список?</source>
        <translation><byte value="xd"/>
Add it to the list anyway?</translation>
    </message>
    <message>
        <source>Без названия</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>Удалить из списка текущую тему:<byte value="xd"/>
</source>
        <translation>Remove the current theme from the list:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Удаление темы</source>
        <translation>Remove Theme</translation>
    </message>
    <message>
        <source>Не известно</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Не известен</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>Вы точно хотите очистить таблицу лидеров?</source>
        <translation>Are you sure you want to clear the leaderboard?</translation>
    </message>
    <message>
        <source>Не удалось удалить таблицу лидеров:<byte value="xd"/>
</source>
        <translation>Could not delete the leaderboard:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Вы точно хотите очистить статистику?</source>
        <translation>Are you sure you want to clear the statistics?</translation>
    </message>
    <message>
        <source>Статистика не очищена:<byte value="xd"/>
</source>
        <translation>The statistics were not cleared:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>
Список тем не перезаписан.</source>
        <translation>
The theme list was not overwritten.</translation>
    </message>
    <message>
        <source>Настройки не сохранены:<byte value="xd"/>
</source>
        <translation>The settings were not saved:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>Подсвечивать строку и столбец</source>
        <translation>Highlight the row and column</translation>
    </message>
    <message>
        <source>Показывать длину линии</source>
        <translation>Show the length of a drawn line</translation>
    </message>
    <message>
        <source>Закреплять цифры у краёв</source>
        <translation>Pin the numbers to the edges</translation>
    </message>
    <message>
        <source>Нумеровать цвета</source>
        <translation>Number the colours</translation>
    </message>
    <message>
        <source>Масштаб колесом с Ctrl</source>
        <translation>Zoom with Ctrl and the wheel</translation>
    </message>
    <message>
        <source>Отмечать решённые цифры</source>
        <translation>Strike out the numbers solved</translation>
    </message>
    <message>
        <source>Выделять красным строки с ошибкой</source>
        <translation>Show lines with a mistake in red</translation>
    </message>
    <message>
        <source>Команда &quot;Проверить&quot; (F7, минута)</source>
        <translation>The &quot;Check&quot; command (F7, a minute)</translation>
    </message>
    <message>
        <source>Начинать с цвета из кроссворда</source>
        <translation>Start with a colour of the puzzle</translation>
    </message>
    <message>
        <source>Крестики в заполненных строках</source>
        <translation>Cross out the rest of finished lines</translation>
    </message>
    <message>
        <source>Вести мышью только по прямой</source>
        <translation>Keep mouse strokes straight</translation>
    </message>
    <message>
        <source>Эти помощники меняют игру и по умолчанию выключены.</source>
        <translation>These aids change the game and are off by default.</translation>
    </message>
    <message>
        <source>Не спрашивать о штрафной минуте</source>
        <translation>Do not ask about the penalty minute</translation>
    </message>
    <message>
        <source>Не спрашивать, заканчивая игру</source>
        <translation>Do not ask when ending a game</translation>
    </message>
    <message>
        <source>Знаки в цветных клетках</source>
        <translation>Signs in colour cells</translation>
    </message>
    <message>
        <source>Высокий контраст</source>
        <translation>High contrast</translation>
    </message>
</context>
<context>
    <name>TFRandomCross</name>
    <message>
        <source>Случайный кроссворд</source>
        <translation>Random Puzzle</translation>
    </message>
    <message>
        <source>черно-белый</source>
        <translation>black and white</translation>
    </message>
    <message>
        <source>цветной, цветов: %1</source>
        <translation>colour, %1 colours</translation>
    </message>
    <message>
        <source>Тот же номер с теми же размером, цветами и сложностью дает тот же кроссворд</source>
        <translation>The same number with the same size, colours and difficulty gives the same puzzle</translation>
    </message>
    <message>
        <source>Составить</source>
        <translation>Make</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Цвета:</source>
        <translation>Colours:</translation>
    </message>
    <message>
        <source>Сложность:</source>
        <translation>Difficulty:</translation>
    </message>
    <message>
        <source>Номер:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>Составляется кроссворд %1x%2 (номер %3)...</source>
        <translation>Making a %1x%2 puzzle (number %3)...</translation>
    </message>
    <message>
        <source>Составление остановлено.</source>
        <translation>Stopped.</translation>
    </message>
    <message>
        <source>Остановка...</source>
        <translation>Stopping...</translation>
    </message>
    <message>
        <source>Рисунок:</source>
        <translation>Picture:</translation>
    </message>
</context>
<context>
    <name>TFSelectForm</name>
    <message>
        <source>первого</source>
        <translation>first</translation>
    </message>
    <message>
        <source>второго</source>
        <translation>second</translation>
    </message>
    <message>
        <source>третьего</source>
        <translation>third</translation>
    </message>
    <message>
        <source>четвертого</source>
        <translation>fourth</translation>
    </message>
    <message>
        <source>пятого</source>
        <translation>fifth</translation>
    </message>
    <message>
        <source>Файл кроссвордов не найден:</source>
        <translation>Puzzle file not found:</translation>
    </message>
    <message>
        <source>Файл кроссвордов не удается прочитать:</source>
        <translation>Cannot read the puzzle file:</translation>
    </message>
    <message>
        <source>В файле кроссвордов нет ни одного кроссворда:</source>
        <translation>The puzzle file holds no puzzles:</translation>
    </message>
    <message>
        <source>В файле кроссвордов не удалось прочитать ни одного кроссворда:</source>
        <translation>Not one puzzle could be read from the puzzle file:</translation>
    </message>
    <message>
        <source>Выберете кроссворд для решения</source>
        <translation>Choose a Puzzle to Solve</translation>
    </message>
    <message>
        <source>Все</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Поиск по названию</source>
        <translation>Search by name</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Случайный...</source>
        <translation>Random...</translation>
    </message>
    <message>
        <source>Составить случайный кроссворд</source>
        <translation>Make a random puzzle</translation>
    </message>
    <message>
        <source>Порядок:</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>как в наборе</source>
        <translation>file order</translation>
    </message>
    <message>
        <source>по названию</source>
        <translation>by name</translation>
    </message>
    <message>
        <source>по размеру</source>
        <translation>by size</translation>
    </message>
    <message>
        <source>по уровню</source>
        <translation>by level</translation>
    </message>
    <message>
        <source>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Автор: %2&lt;br&gt;Размер: %3x%4&lt;br&gt;%5 уровень сложности</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;&lt;br&gt;Author: %2&lt;br&gt;Size: %3x%4&lt;br&gt;%5 difficulty level</translation>
    </message>
    <message>
        <source>Решен</source>
        <translation>Solved</translation>
    </message>
    <message>
        <source>Есть сохраненная игра</source>
        <translation>Has a saved game</translation>
    </message>
    <message>
        <source>Нет кроссвордов, в названии которых есть &quot;%1&quot;.</source>
        <translation>No puzzle has &quot;%1&quot; in its name.</translation>
    </message>
    <message>
        <source>В наборе нет кроссвордов %1 уровня сложности.</source>
        <translation>The collection has no puzzles of the %1 difficulty level.</translation>
    </message>
    <message>
        <source>Размер кроссворда: %1x%2</source>
        <translation>Puzzle size: %1x%2</translation>
    </message>
    <message>
        <source>, цветной(%1)</source>
        <translation>, colour(%1)</translation>
    </message>
    <message>
        <source>, черно-белый</source>
        <translation>, black and white</translation>
    </message>
    <message>
        <source>%1 уровень сложности</source>
        <translation>%1 difficulty level</translation>
    </message>
    <message>
        <source>Лучшее время: %1</source>
        <translation>Best time: %1</translation>
    </message>
    <message>
        <source>Кроссворды</source>
        <translation>Puzzles</translation>
    </message>
    <message>
        <source>Кроссворд дня</source>
        <translation>Daily puzzle</translation>
    </message>
    <message>
        <source>Сегодняшний кроссворд, один для всех игроков</source>
        <translation>Today&apos;s puzzle, the same for every player</translation>
    </message>
    <message>
        <source>1: каждая строка решается сразу; 2: строки пересматриваются; 3: много проходов по полю; 4: нужна проба клетки; 5: перебор</source>
        <translation>1: each line solves at once; 2: lines are revisited; 3: many passes over the board; 4: trying a cell is needed; 5: search</translation>
    </message>
    <message>
        <source>Решение: %1 из 5</source>
        <translation>Solving: %1 of 5</translation>
    </message>
</context>
<context>
    <name>TFStopGame</name>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Поздравляем! Вы решили кроссворд!</source>
        <translation>Congratulations! You have solved the puzzle!</translation>
    </message>
    <message>
        <source>Введите Ваше имя для занесения результата в таблицу лидеров:</source>
        <translation>Enter your name to put your result on the leaderboard:</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Кроссворд</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Новый кроссворд...</source>
        <translation>New Puzzle...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Выйти из мозаики</source>
        <translation>Quit Mozaika</translation>
    </message>
</context>
<context>
    <name>TFTlider</name>
    <message>
        <source>Таблица достижений</source>
        <translation>Achievements</translation>
    </message>
    <message>
        <source>Кроссворд</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Лучшие результаты</source>
        <translation>Best results</translation>
    </message>
</context>
<context>
    <name>TFileFormat</name>
    <message>
        <source>В файл .non записывается ровно один кроссворд.</source>
        <translation>A .non file holds exactly one puzzle.</translation>
    </message>
    <message>
        <source>Файлы сохранения</source>
        <translation>Saved games</translation>
    </message>
    <message>
        <source>Сохранённая игра «Мозаики»</source>
        <translation>Mozaika saved game</translation>
    </message>
    <message>
        <source>Файлы кроссвордов</source>
        <translation>Puzzle collections</translation>
    </message>
    <message>
        <source>Набор кроссвордов «Мозаики»</source>
        <translation>Mozaika puzzle collection</translation>
    </message>
    <message>
        <source>Японские кроссворды .non</source>
        <translation>.non nonograms</translation>
    </message>
    <message>
        <source>Японский кроссворд</source>
        <translation>Nonogram puzzle</translation>
    </message>
    <message>
        <source>Кроссворды XML</source>
        <translation>XML nonograms</translation>
    </message>
    <message>
        <source>Японские кроссворды в XML</source>
        <translation>Nonogram puzzles in XML</translation>
    </message>
    <message>
        <source>Темы</source>
        <translation>Themes</translation>
    </message>
    <message>
        <source>Тема «Мозаики»</source>
        <translation>Mozaika theme</translation>
    </message>
    <message>
        <source>Все файлы (*)</source>
        <translation>All files (*)</translation>
    </message>
</context>
<context>
    <name>TFlider</name>
    <message>
        <source>&quot;Мозаика&quot; - Статистика</source>
        <translation>Mozaika - Statistics</translation>
    </message>
    <message>
        <source>Отгадано:</source>
        <translation>Solved:</translation>
    </message>
    <message>
        <source>Не отгадано:</source>
        <translation>Not solved:</translation>
    </message>
    <message>
        <source>Всего попыток:</source>
        <translation>Total attempts:</translation>
    </message>
    <message>
        <source>Вы запускали &quot;Мозаику&quot; </source>
        <translation>You have started Mozaika </translation>
    </message>
    <message>
        <source>Сброс</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source> раз(а)</source>
        <translation> time(s)</translation>
    </message>
    <message>
        <source>Статистика</source>
        <translation>Statistics</translation>
    </message>
    <message>
        <source>История</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Новая..</source>
        <translation>New...</translation>
    </message>
    <message>
        <source>Закончить...</source>
        <translation>End Game...</translation>
    </message>
    <message>
        <source>Сменить кроссворды...</source>
        <translation>Change Collection...</translation>
    </message>
    <message>
        <source>Загрузить игру...</source>
        <translation>Load Game...</translation>
    </message>
    <message>
        <source>Сохранить игру...</source>
        <translation>Save Game...</translation>
    </message>
    <message>
        <source>Быстрое сохранение</source>
        <translation>Quick Save</translation>
    </message>
    <message>
        <source>Быстрая загрузка</source>
        <translation>Quick Load</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выйти из &quot;Мозаики&quot;</source>
        <translation>Quit Mozaika</translation>
    </message>
    <message>
        <source>Подсказать</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Пауза</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Убрать зачеркивание цифр...</source>
        <translation>Unstrike All Numbers...</translation>
    </message>
    <message>
        <source>Убрать &quot;крестики&quot; и пр...</source>
        <translation>Remove Crosses and Marks...</translation>
    </message>
    <message>
        <source>Копировать в буфер</source>
        <translation>Copy to Clipboard</translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation>Save to File...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Использовать тему</source>
        <translation>Use Theme</translation>
    </message>
    <message>
        <source>Звуки</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>Музыка</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>Список достижений...</source>
        <translation>Achievements...</translation>
    </message>
    <message>
        <source>Статистика...</source>
        <translation>Statistics...</translation>
    </message>
    <message>
        <source>Параметры...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Помощь...</source>
        <translation>Help...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Перейти на сайт игры...</source>
        <translation>Visit the Game&apos;s Website...</translation>
    </message>
    <message>
        <source>Написать письмо автору...</source>
        <translation>Write to the Author...</translation>
    </message>
    <message>
        <source>Залить все</source>
        <translation>Fill All</translation>
    </message>
    <message>
        <source>Залить пустые</source>
        <translation>Fill Empty</translation>
    </message>
    <message>
        <source>Залить все крестиком</source>
        <translation>Cross All</translation>
    </message>
    <message>
        <source>Залить пустые крестиком</source>
        <translation>Cross Empty</translation>
    </message>
    <message>
        <source>Очистить все</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>Чертить черным</source>
        <translation>Draw in Black</translation>
    </message>
    <message>
        <source>Меню поля</source>
        <translation>Board Menu</translation>
    </message>
    <message>
        <source>Игра</source>
        <translation>Game</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Хинт</source>
        <translation>Hint</translation>
    </message>
    <message>
        <source>Инфо...</source>
        <translation>Info...</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Вы точно хотите очистить зачеркивание всех цифр?</source>
        <translation>Are you sure you want to unstrike all the numbers?</translation>
    </message>
    <message>
        <source>Вы точно хотите убрать все &quot;крестики&quot; и &quot;?&quot;</source>
        <translation>Are you sure you want to remove all the crosses and question marks?</translation>
    </message>
    <message>
        <source>В наборе кроссвордов &quot;%1&quot; пропущено испорченных записей: %2.</source>
        <translation>Damaged records skipped in puzzle collection &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Закончить текущую игру?</source>
        <translation>End the current game?</translation>
    </message>
    <message>
        <source>Кроссворд не может быть загружен: </source>
        <translation>The puzzle cannot be loaded: </translation>
    </message>
    <message>
        <source>ПАУЗА[</source>
        <translation>PAUSED[</translation>
    </message>
    <message>
        <source>Без имени</source>
        <translation>No name</translation>
    </message>
    <message>
        <source>Сохраненная игра не может быть загружена: </source>
        <translation>The saved game cannot be loaded: </translation>
    </message>
    <message>
        <source>Сохраненная игра уже существует, переписать ее?</source>
        <translation>The saved game already exists. Overwrite it?</translation>
    </message>
    <message>
        <source>Загрузить сохраненную игру?</source>
        <translation>Load the saved game?</translation>
    </message>
    <message>
        <source>ПАУЗА</source>
        <translation>PAUSED</translation>
    </message>
    <message>
        <source>Загрузка звука...</source>
        <translation>Loading sounds...</translation>
    </message>
    <message>
        <source>Загрузка параметров игры...</source>
        <translation>Loading the game settings...</translation>
    </message>
    <message>
        <source>Чтение набора кроссвордов...</source>
        <translation>Reading the puzzle collection...</translation>
    </message>
    <message>
        <source>Установка размеров...</source>
        <translation>Setting the sizes...</translation>
    </message>
    <message>
        <source>Запуск выбора кроссвордов...</source>
        <translation>Opening the puzzle selection...</translation>
    </message>
    <message>
        <source>Тема оформления загружена не полностью:
</source>
        <translation>The theme was not loaded in full:
</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>В наборе кроссвордов &quot;%1&quot; нет ни одного кроссворда.</source>
        <translation>Puzzle collection &quot;%1&quot; holds no puzzles.</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>BMP pictures (*.bmp)</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Проверить</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>По размеру окна</source>
        <translation>Fit to Window</translation>
    </message>
    <message>
        <source>Случайный кроссворд...</source>
        <translation>Random Puzzle...</translation>
    </message>
    <message>
        <source>Редактор кроссвордов...</source>
        <translation>Puzzle Editor...</translation>
    </message>
    <message>
        <source>Повтор</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Цвет %1: клавишами &quot;=&quot; и &quot;-&quot; по порядку</source>
        <translation>Colour %1: with the &quot;=&quot; and &quot;-&quot; keys in turn</translation>
    </message>
    <message>
        <source>Цвет %1: клавиша %2</source>
        <translation>Colour %1: key %2</translation>
    </message>
    <message>
        <source>Проверка, как и подсказка, прибавит к времени игры одну минуту. Проверить?</source>
        <translation>A check, like a hint, adds one minute to the game time. Check?</translation>
    </message>
    <message>
        <source>Ошибок нет: ни одна отметка не противоречит решению.</source>
        <translation>No mistakes: none of your marks contradicts the solution.</translation>
    </message>
    <message>
        <source>Клеток, отмеченных неверно: %1.</source>
        <translation>Cells marked wrongly: %1.</translation>
    </message>
    <message>
        <source>Подсказать ход</source>
        <translation>Suggest a move</translation>
    </message>
    <message>
        <source>Подсказка хода, как и проверка, прибавит к времени игры одну минуту. Подсказать ход?</source>
        <translation>Suggesting a move, like a check, adds one minute to the game time. Suggest a move?</translation>
    </message>
    <message>
        <source>Строка %1 (%2)</source>
        <translation>Row %1 (%2)</translation>
    </message>
    <message>
        <source>Столбец %1 (%2)</source>
        <translation>Column %1 (%2)</translation>
    </message>
    <message>
        <source>закрасить: %1</source>
        <translation>to fill: %1</translation>
    </message>
    <message>
        <source>поставить крестик: %1</source>
        <translation>to cross: %1</translation>
    </message>
    <message>
        <source>закрасить: %1, крестиком: %2</source>
        <translation>to fill: %1, to cross: %2</translation>
    </message>
    <message>
        <source>%1: из чисел и отметок этой линии следует клеток: %2 (%3).</source>
        <translation>%1: cells that follow from the numbers and marks of this line: %2 (%3).</translation>
    </message>
    <message>
        <source>На поле есть ошибка: ход от неё не найти. Открыть клетку обычной подсказкой?</source>
        <translation>There is a mistake on the board: no sound move follows from it. Open a cell with the ordinary hint?</translation>
    </message>
    <message>
        <source>Ни одна строка и ни один столбец сами по себе больше ничего не дают: нужен перебор или рассуждение сразу о нескольких линиях. Открыть клетку обычной подсказкой?</source>
        <translation>No row and no column decides anything more on its own: it takes trying cells out or reasoning over several lines at once. Open a cell with the ordinary hint?</translation>
    </message>
    <message>
        <source>Миниатюра</source>
        <translation>Miniature</translation>
    </message>
    <message>
        <source>Все файлы игры</source>
        <translation>All the game&apos;s files</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не открыт: игра открывает файлы %2.</source>
        <translation>File &quot;%1&quot; was not opened: the game opens %2 files.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; описывает тему, а не игру: тему выбирают в &quot;Параметрах...&quot;.</source>
        <translation>File &quot;%1&quot; describes a theme, not a game: themes are chosen in &quot;Settings...&quot;.</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Commands</translation>
    </message>
    <message>
        <source>Масштаб, цвет и время</source>
        <translation>Zoom, colour and time</translation>
    </message>
    <message>
        <source>Другие кнопки</source>
        <translation>More buttons</translation>
    </message>
    <message>
        <source>Включает и выключает музыку</source>
        <translation>Turns the music on and off</translation>
    </message>
    <message>
        <source>Время игры</source>
        <translation>Playing time</translation>
    </message>
    <message>
        <source>Доля верно отмеченных клеток</source>
        <translation>Share of cells marked right</translation>
    </message>
    <message>
        <source>Масштаб: размер поля в процентах от окна</source>
        <translation>Zoom: the board&apos;s size in percent of the window</translation>
    </message>
    <message>
        <source>Кроссворд дня</source>
        <translation>Daily Puzzle</translation>
    </message>
    <message>
        <source>Начать предположение</source>
        <translation>Start Guess</translation>
    </message>
    <message>
        <source>Отменить предположение</source>
        <translation>Cancel Guess</translation>
    </message>
    <message>
        <source>Принять предположение</source>
        <translation>Accept Guess</translation>
    </message>
    <message>
        <source>Предположение: %1</source>
        <translation>Guess: %1</translation>
    </message>
</context>
<context>
    <name>TFprintstatus</name>
    <message>
        <source>Название кроссворда</source>
        <translation>Puzzle name</translation>
    </message>
    <message>
        <source>Автора</source>
        <translation>Author</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Сложность</source>
        <translation>Difficulty</translation>
    </message>
    <message>
        <source>Дату печати</source>
        <translation>Date printed</translation>
    </message>
    <message>
        <source>Дополнительный текст...</source>
        <translation>Additional text...</translation>
    </message>
    <message>
        <source>Принтеров не найдено</source>
        <translation>No printers found</translation>
    </message>
    <message>
        <source>Печать кроссворда</source>
        <translation>Print Puzzle</translation>
    </message>
    <message>
        <source>Свойства...</source>
        <translation>Properties...</translation>
    </message>
    <message>
        <source>Размер рисунка</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>Подогнать под лист</source>
        <translation>Fit to page</translation>
    </message>
    <message>
        <source>Оригинальный</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>Растянуть на весь лист</source>
        <translation>Stretch to page</translation>
    </message>
    <message>
        <source>Шрифт надписей:</source>
        <translation>Caption font:</translation>
    </message>
    <message>
        <source>Шрифт...</source>
        <translation>Font...</translation>
    </message>
    <message>
        <source>Дополнительный текст</source>
        <translation>Additional text</translation>
    </message>
    <message>
        <source>Просмотр...</source>
        <translation>Preview...</translation>
    </message>
    <message>
        <source>Сохранить в PDF...</source>
        <translation>Save as PDF...</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>: рисунок можно сохранить в PDF</source>
        <translation>: the picture can be saved as PDF</translation>
    </message>
    <message>
        <source>Свойства принтера</source>
        <translation>Printer Properties</translation>
    </message>
    <message>
        <source>Просмотр печати</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>Сохранить в PDF</source>
        <translation>Save as PDF</translation>
    </message>
    <message>
        <source>Документы PDF (*.pdf)</source>
        <translation>PDF documents (*.pdf)</translation>
    </message>
    <message>
        <source>Размер:%1x%2</source>
        <translation>Size:%1x%2</translation>
    </message>
    <message>
        <source>%1 уровень сложности</source>
        <translation>%1 difficulty level</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Надписи не поместились на лист: напечатано строк %1 из %2.</source>
        <translation>The captions did not fit on the page: %1 of %2 lines printed.</translation>
    </message>
    <message>
        <source>Рисунок в оригинальном размере не помещается на лист и уменьшен.</source>
        <translation>The picture at its original size does not fit on the page and was made smaller.</translation>
    </message>
    <message>
        <source>Рисунок кроссворда не поместился на лист.</source>
        <translation>The puzzle&apos;s picture did not fit on the page.</translation>
    </message>
    <message>
        <source>Не удается начать печать на принтере &quot;%1&quot;.</source>
        <translation>Cannot start printing on printer &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Печать не удалась.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Не удается записать файл &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ошибка записи PDF</source>
        <translation>error writing the PDF</translation>
    </message>
    <message>
        <source>Принтер</source>
        <translation>Printer</translation>
    </message>
    <message>
        <source>Надписи на листе</source>
        <translation>Captions on the page</translation>
    </message>
</context>
<context>
    <name>THelpWindow</name>
    <message>
        <source>Мозаика — помощь</source>
        <translation>Mozaika — Help</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Вперёд</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Содержание</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Страница помощи не найдена:
</source>
        <translation>Help page not found:
</translation>
    </message>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Не удалось открыть ссылку: не найдена программа для неё.
Адрес: </source>
        <translation>Could not open the link: no program was found for it.
Address: </translation>
    </message>
</context>
<context>
    <name>THistoryChart</name>
    <message>
        <source>%1 с</source>
        <translation>%1 s</translation>
    </message>
    <message>
        <source>%1 мин</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>%1 ч</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>до 10x10</source>
        <translation>up to 10x10</translation>
    </message>
    <message>
        <source>до 15x15</source>
        <translation>up to 15x15</translation>
    </message>
    <message>
        <source>до 25x25</source>
        <translation>up to 25x25</translation>
    </message>
    <message>
        <source>до 50x50</source>
        <translation>up to 50x50</translation>
    </message>
    <message>
        <source>больше 50x50</source>
        <translation>over 50x50</translation>
    </message>
    <message>
        <source>Решённых кроссвордов пока нет.</source>
        <translation>No crosswords solved yet.</translation>
    </message>
    <message>
        <source>игры по порядку; линии — лучшее время</source>
        <translation>games in order; lines: best time</translation>
    </message>
</context>
<context>
    <name>THistoryPage</name>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Кроссворд</source>
        <translation>Puzzle</translation>
    </message>
    <message>
        <source>Размер</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Подсказки</source>
        <translation>Hints</translation>
    </message>
    <message>
        <source>Пропущено испорченных строк: %1.</source>
        <translation>Damaged lines skipped: %1.</translation>
    </message>
</context>
<context>
    <name>TImageDialog</name>
    <message>
        <source>Картинки (*.png *.jpg *.jpeg *.bmp);;Все файлы (*)</source>
        <translation>Pictures (*.png *.jpg *.jpeg *.bmp);;All files (*)</translation>
    </message>
    <message>
        <source>Из картинки</source>
        <translation>From Picture</translation>
    </message>
    <message>
        <source>Картинка...</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <source>(не выбрана)</source>
        <translation>(none chosen)</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Сохранять пропорции</source>
        <translation>Keep proportions</translation>
    </message>
    <message>
        <source>Получится:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Черно-белый</source>
        <translation>Black and white</translation>
    </message>
    <message>
        <source>Цветов:</source>
        <translation>Colours:</translation>
    </message>
    <message>
        <source>Порог:</source>
        <translation>Threshold:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Мозаика</source>
        <translation>Mozaika</translation>
    </message>
    <message>
        <source>Выберите картинку</source>
        <translation>Choose a Picture</translation>
    </message>
    <message>
        <source>%1 x %2</source>
        <translation>%1 x %2</translation>
    </message>
    <message>
        <source>Убирает одиночные клетки, заполняет выемки в одну клетку и отдает редкие цвета ближайшим (0 - без очистки)</source>
        <translation>Removes stray cells, fills one-cell notches and gives rare colours to the nearest ones (0 - no clean-up)</translation>
    </message>
    <message>
        <source>Очистка:</source>
        <translation>Clean-up:</translation>
    </message>
    <message>
        <source>Сделать единственным</source>
        <translation>Make unique</translation>
    </message>
    <message>
        <source>Изменить как можно меньше клеток, чтобы у кроссворда осталось одно решение</source>
        <translation>Change as few cells as possible so that the puzzle has one solution</translation>
    </message>
    <message>
        <source>Принять изменения</source>
        <translation>Accept the changes</translation>
    </message>
    <message>
        <source>Отказаться</source>
        <translation>Decline</translation>
    </message>
    <message>
        <source>Проверка...</source>
        <translation>Checking...</translation>
    </message>
    <message>
        <source>Решение единственное, сложность %1 из 5.</source>
        <translation>The solution is unique, difficulty %1 of 5.</translation>
    </message>
    <message>
        <source>Решений несколько.</source>
        <translation>Several solutions.</translation>
    </message>
    <message>
        <source>Решения нет.</source>
        <translation>No solution.</translation>
    </message>
    <message>
        <source>Единственность решения проверить не удалось.</source>
        <translation>Could not check whether the solution is unique.</translation>
    </message>
    <message>
        <source>Чисел в подсказках: %1. %2</source>
        <translation>Numbers in the clues: %1. %2</translation>
    </message>
    <message>
        <source>В строке или столбце больше %1 чисел: такой кроссворд не сохранить.</source>
        <translation>A row or column has more than %1 numbers: such a puzzle cannot be saved.</translation>
    </message>
    <message>
        <source>Изменено клеток: %1 (обведены красным).</source>
        <translation>Cells changed: %1 (framed in red).</translation>
    </message>
    <message>
        <source>Не удалось сделать решение единственным небольшими изменениями: попробуйте другой размер, число цветов или очистку.</source>
        <translation>Small changes could not make the solution unique: try another size, number of colours or clean-up.</translation>
    </message>
</context>
<context>
    <name>TPicturePreview</name>
    <message>
        <source>Миниатюра</source>
        <translation>Miniature</translation>
    </message>
    <message>
        <source>Картинка из отметок игрока, клетка в точку; щелчок показывает это место поля. С клавиатуры туда ведёт курсор поля</source>
        <translation>The picture the player&apos;s marks make, a dot for each cell; a click shows that part of the board. From the keyboard the board&apos;s cursor goes there</translation>
    </message>
</context>
<context>
    <name>ToolConvert</name>
    <message>
        <source>Команде export-non нужны файл коллекции и номер.</source>
        <translation>The export-non command needs a collection file and an index.</translation>
    </message>
    <message>
        <source>%1: %2 сокращено до &quot;%3&quot;</source>
        <translation>%1: %2 shortened to &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: в поле &quot;%2&quot; нулевые байты заменены на ?</source>
        <translation>%1: zero bytes in the field &quot;%2&quot; replaced with ?</translation>
    </message>
    <message>
        <source>%1: в поле &quot;%2&quot; знаки вне кодовой страницы 1251 заменены на ?</source>
        <translation>%1: characters outside code page 1251 in the field &quot;%2&quot; replaced with ?</translation>
    </message>
    <message>
        <source>%1: %2. Коллекция не записана.</source>
        <translation>%1: %2. The collection was not written.</translation>
    </message>
    <message>
        <source>название</source>
        <translation>title</translation>
    </message>
    <message>
        <source>автор</source>
        <translation>author</translation>
    </message>
    <message>
        <source>уровня</source>
        <translation>level</translation>
    </message>
    <message>
        <source>Уровень %1 вне пределов 1..5.</source>
        <translation>Level %1 is outside 1..5.</translation>
    </message>
    <message>
        <source>Команде %1 нужны входные файлы.</source>
        <translation>The %1 command needs input files.</translation>
    </message>
    <message>
        <source>%1, кроссворд %2 &quot;%3&quot;</source>
        <translation>%1, puzzle %2 &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: %2 кроссвордов</source>
        <translation>%1: puzzles: %2</translation>
    </message>
    <message>
        <source>имя</source>
        <translation>name</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: знак вне кодовой страницы 1251</source>
        <translation>%1 &quot;%2&quot;: a character outside code page 1251</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; длиннее 20 байт</source>
        <translation>%1 &quot;%2&quot; is longer than 20 bytes</translation>
    </message>
    <message>
        <source>%1: %2. Коллекция не собрана.</source>
        <translation>%1: %2. The collection was not built.</translation>
    </message>
    <message>
        <source>имя &quot;%1&quot; уже занято файлом %2</source>
        <translation>the name &quot;%1&quot; is already taken by the file %2</translation>
    </message>
    <message>
        <source>в строке или столбце больше %1 чисел</source>
        <translation>a row or column has more than %1 clues</translation>
    </message>
</context>
<context>
    <name>ToolGenerate</name>
    <message>
        <source>Неверный размер &quot;%1&quot;: нужно ШИРИНАxВЫСОТА.</source>
        <translation>Invalid size &quot;%1&quot;: WIDTHxHEIGHT is needed.</translation>
    </message>
    <message>
        <source>ширины</source>
        <translation>width</translation>
    </message>
    <message>
        <source>высоты</source>
        <translation>height</translation>
    </message>
    <message>
        <source>Неверная дата &quot;%1&quot;: нужно ГГГГ-ММ-ДД.</source>
        <translation>Invalid date &quot;%1&quot;: YYYY-MM-DD is needed.</translation>
    </message>
    <message>
        <source>числа цветов</source>
        <translation>number of colours</translation>
    </message>
    <message>
        <source>сложности</source>
        <translation>grade</translation>
    </message>
    <message>
        <source>Неверный номер &quot;%1&quot;: нужно число от 0 до %2.</source>
        <translation>Invalid seed &quot;%1&quot;: a number from 0 to %2 is needed.</translation>
    </message>
    <message>
        <source>Нет рисунка &quot;%1&quot;: mozaika-tool generate --list-motifs перечисляет рисунки.</source>
        <translation>No motif &quot;%1&quot;: mozaika-tool generate --list-motifs lists the motifs.</translation>
    </message>
    <message>
        <source>числа кроссвордов</source>
        <translation>number of puzzles</translation>
    </message>
    <message>
        <source>Число кроссвордов должно быть от 1 до 1000.</source>
        <translation>The number of puzzles must be from 1 to 1000.</translation>
    </message>
    <message>
        <source>Номера %1..%2 выходят за %3.</source>
        <translation>Seeds %1..%2 go beyond %3.</translation>
    </message>
    <message>
        <source>Составлено %1 из %2; записаны составленные.</source>
        <translation>Made %1 of %2; the ones made were written.</translation>
    </message>
    <message>
        <source>Номер %1: %2 Взят следующий номер.</source>
        <translation>Seed %1: %2 The next seed was taken.</translation>
    </message>
</context>
<context>
    <name>ToolImportImage</name>
    <message>
        <source>Размер %1 вне пределов 1..100.</source>
        <translation>Size %1 is outside 1..100.</translation>
    </message>
    <message>
        <source>числа цветов</source>
        <translation>number of colours</translation>
    </message>
    <message>
        <source>Число цветов должно быть от 1 до 17.</source>
        <translation>The number of colours must be from 1 to 17.</translation>
    </message>
    <message>
        <source>порога</source>
        <translation>threshold</translation>
    </message>
    <message>
        <source>Порог должен быть от 0 до 255.</source>
        <translation>The threshold must be from 0 to 255.</translation>
    </message>
    <message>
        <source>очистки</source>
        <translation>clean-up</translation>
    </message>
    <message>
        <source>Очистка должна быть от 0 до %1.</source>
        <translation>The clean-up must be from 0 to %1.</translation>
    </message>
    <message>
        <source>Команде import-image нужна одна картинка.</source>
        <translation>The import-image command needs a single picture.</translation>
    </message>
    <message>
        <source>Команде import-image нужна картинка.</source>
        <translation>The import-image command needs a picture.</translation>
    </message>
    <message>
        <source>%1: в строке или столбце больше %2 чисел; возьмите меньший размер или меньше цветов. Коллекция не записана.</source>
        <translation>%1: a row or column has more than %2 clues; take a smaller size or fewer colours. The collection was not written.</translation>
    </message>
    <message>
        <source>%1: на картинке ничего не осталось, кроме фона; попробуйте другой порог. Коллекция не записана.</source>
        <translation>%1: nothing but the background is left of the picture; try another threshold. The collection was not written.</translation>
    </message>
    <message>
        <source>название</source>
        <translation>title</translation>
    </message>
</context>
<context>
    <name>ToolMain</name>
    <message>
        <source>Неизвестный параметр %1 команды %2.</source>
        <translation>Unknown option %1 of the %2 command.</translation>
    </message>
    <message>
        <source>Команде %1 нужен выходной файл: -o OUT.mzc.</source>
        <translation>The %1 command needs an output file: -o OUT.mzc.</translation>
    </message>
    <message>
        <source>Команде %1 нужен размер: --size ШИРИНАxВЫСОТА.</source>
        <translation>The %1 command needs a size: --size WIDTHxHEIGHT.</translation>
    </message>
</context>
<context>
    <name>ToolRender</name>
    <message>
        <source>Размер записывается как ШИРИНАxВЫСОТА, а не &quot;%1&quot;.</source>
        <translation>The size is written as WIDTHxHEIGHT, not &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>ширины</source>
        <translation>width</translation>
    </message>
    <message>
        <source>высоты</source>
        <translation>height</translation>
    </message>
    <message>
        <source>Размер %1 вне пределов 1..%2.</source>
        <translation>Size %1 is outside 1..%2.</translation>
    </message>
    <message>
        <source>Команде render нужны файл коллекции и номер.</source>
        <translation>The render command needs a collection file and an index.</translation>
    </message>
    <message>
        <source>Команде render нужен выходной файл: -o OUT.bmp или OUT.png.</source>
        <translation>The render command needs an output file: -o OUT.bmp or OUT.png.</translation>
    </message>
    <message>
        <source>Рисунок пишется в BMP или PNG, а у &quot;%1&quot; другое расширение.</source>
        <translation>The picture is written as BMP or PNG, and &quot;%1&quot; has another extension.</translation>
    </message>
    <message>
        <source>Файл темы &quot;%1&quot; не найден.</source>
        <translation>Theme file &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>%1: игра сохранена для кроссворда %2x%3, а номер %4 - %5x%6</source>
        <translation>%1: the game was saved for a %2x%3 puzzle, and index %4 is %5x%6</translation>
    </message>
    <message>
        <source>Не удается нарисовать кроссворд в размере %1x%2.</source>
        <translation>Cannot draw the puzzle at the size %1x%2.</translation>
    </message>
    <message>
        <source>Не удается записать файл &quot;%1&quot;: %2</source>
        <translation>Cannot write file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Команде render нужно одно из --game и --solved.</source>
        <translation>The render command takes only one of --game and --solved.</translation>
    </message>
</context>
<context>
    <name>ToolSources</name>
    <message>
        <source>В папке &quot;%1&quot; нет кроссвордов (*.txt).</source>
        <translation>The folder &quot;%1&quot; holds no puzzles (*.txt).</translation>
    </message>
    <message>
        <source>Команде %1 нужны исходники кроссвордов (FILE.txt или папка).</source>
        <translation>The %1 command needs puzzle sources (FILE.txt or a folder).</translation>
    </message>
    <message>
        <source>%1: %2.</source>
        <translation>%1: %2.</translation>
    </message>
    <message>
        <source>%1: решатель не справился с рисунком.</source>
        <translation>%1: the solver could not cope with the picture.</translation>
    </message>
    <message>
        <source>числа изменений</source>
        <translation>number of changes</translation>
    </message>
    <message>
        <source>%1: линии не решают рисунок и после %2 изменений (открыто клеток: %3), файл не изменен</source>
        <translation>%1: lines do not solve the picture even after %2 changes (cells open: %3), the file is unchanged</translation>
    </message>
    <message>
        <source>%1: линии решают, без изменений</source>
        <translation>%1: lines solve it, no changes</translation>
    </message>
    <message>
        <source>%1: исправленный рисунок не удалось записать.</source>
        <translation>%1: the repaired picture could not be written.</translation>
    </message>
    <message>
        <source>%1: изменено клеток: %2, линии решают</source>
        <translation>%1: cells changed: %2, lines solve it</translation>
    </message>
</context>
<context>
    <name>ToolTexts</name>
    <message>
        <source>Лицензия: GNU GPL версии 3 или новее (GPL-3.0-or-later).
Это свободная программа: её можно изменять и распространять.
Никаких гарантий не предоставляется.
</source>
        <translation>Licence: GNU GPL version 3 or later (GPL-3.0-or-later).
This is free software: you are free to change and redistribute it.
There is NO WARRANTY.
</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не найден.</source>
        <translation>File &quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - папка, а не файл коллекции.</source>
        <translation>&quot;%1&quot; is a folder, not a collection file.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; - не обычный файл.</source>
        <translation>&quot;%1&quot; is not a regular file.</translation>
    </message>
    <message>
        <source>%1: в конце файла неполная запись (%2 байт), она пропущена</source>
        <translation>%1: an incomplete record at the end of the file (%2 bytes), skipped</translation>
    </message>
    <message>
        <source>%1: пропущено записей с ошибками: %2</source>
        <translation>%1: records with errors skipped: %2</translation>
    </message>
    <message>
        <source>Неверное значение %1: &quot;%2&quot;.</source>
        <translation>Invalid %1: &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>номера</source>
        <translation>index</translation>
    </message>
    <message>
        <source>Номер %1 вне коллекции (записей: %2).</source>
        <translation>Index %1 is outside the collection (records: %2).</translation>
    </message>
    <message>
        <source>Команде info нужен один файл коллекции.</source>
        <translation>The info command needs one collection file.</translation>
    </message>
    <message>
        <source>Команде check нужен файл коллекции и, может быть, номер.</source>
        <translation>The check command needs a collection file and, optionally, an index.</translation>
    </message>
    <message>
        <source>Не удалось запустить &quot;%1&quot;.</source>
        <translation>Could not start &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Недостаточно памяти для команды %1; файлы не изменены.</source>
        <translation>Not enough memory for the command %1; no files were changed.</translation>
    </message>
    <message>
        <source>Неизвестная команда &quot;%1&quot;.
%2</source>
        <translation>Unknown command &quot;%1&quot;.
%2</translation>
    </message>
    <message>
        <source>Ошибка: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>Использование:
  mozaika-tool info FILE.mzc
  mozaika-tool check FILE.mzc [INDEX] [--clues-only] [--jobs N]
  mozaika-tool export-non FILE.mzc INDEX
  mozaika-tool import-non FILE.non... -o OUT.mzc [--level N]
  mozaika-tool export-xml FILE.mzc [INDEX]
  mozaika-tool import-xml FILE.xml... -o OUT.mzc [--level N]
  mozaika-tool build-collection SRC_DIR|FILE.txt... -o OUT.mzc [--jobs N]
  mozaika-tool grade SRC_DIR|FILE.txt... [--jobs N]
  mozaika-tool fix SRC_DIR|FILE.txt... [--max-changes N]
  mozaika-tool generate --size WxH [--colours N] [--grade G] [--seed S] -o OUT.mzc [--count K]
  mozaika-tool import-image PICTURE -o OUT.mzc --size WxH [--colours N] [--threshold T] [--cleanup N] [--stretch] [--name NAME]
  mozaika-tool render FILE.mzc INDEX --size WxH [--game SAVED.mzs | --solved] [--theme PATH/skin.mzs] -o OUT.bmp|OUT.png
  mozaika-tool --help | --version
</source>
        <translation>Usage:
  mozaika-tool info FILE.mzc
  mozaika-tool check FILE.mzc [INDEX] [--clues-only] [--jobs N]
  mozaika-tool export-non FILE.mzc INDEX
  mozaika-tool import-non FILE.non... -o OUT.mzc [--level N]
  mozaika-tool export-xml FILE.mzc [INDEX]
  mozaika-tool import-xml FILE.xml... -o OUT.mzc [--level N]
  mozaika-tool build-collection SRC_DIR|FILE.txt... -o OUT.mzc [--jobs N]
  mozaika-tool grade SRC_DIR|FILE.txt... [--jobs N]
  mozaika-tool fix SRC_DIR|FILE.txt... [--max-changes N]
  mozaika-tool generate --size WxH [--colours N] [--grade G] [--seed S] -o OUT.mzc [--count K]
  mozaika-tool import-image PICTURE -o OUT.mzc --size WxH [--colours N] [--threshold T] [--cleanup N] [--stretch] [--name NAME]
  mozaika-tool render FILE.mzc INDEX --size WxH [--game SAVED.mzs | --solved] [--theme PATH/skin.mzs] -o OUT.bmp|OUT.png
  mozaika-tool --help | --version
</translation>
    </message>
    <message>
        <source>числа потоков</source>
        <translation>thread count</translation>
    </message>
    <message>
        <source>После %1 нужно значение.</source>
        <translation>%1 needs a value.</translation>
    </message>
    <message>
        <source>Не удалось записать вывод команды: %1.</source>
        <translation>Could not write the command&apos;s output: %1.</translation>
    </message>
</context>
<context>
    <name>ToolXml</name>
    <message>
        <source>Команде export-xml нужен файл коллекции и, может быть, номер.</source>
        <translation>The export-xml command needs a collection file and, optionally, an index.</translation>
    </message>
</context>
<context>
    <name>Ulodfile</name>
    <message>
        <source>уровень %1 вне пределов 1..5</source>
        <translation>level %1 is outside 1..5</translation>
    </message>
    <message>
        <source>размер %1x%2 вне пределов 1..100</source>
        <translation>size %1x%2 is outside 1..100</translation>
    </message>
    <message>
        <source>недопустимый цвет клетки %1</source>
        <translation>invalid cell colour %1</translation>
    </message>
    <message>
        <source>в строке или столбце больше %1 чисел</source>
        <translation>a row or column has more than %1 clues</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; слишком большой для набора кроссвордов: в наборе может быть не больше %2 записей.</source>
        <translation>File &quot;%1&quot; is too large for a puzzle collection: a collection holds at most %2 records.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%1&quot; (запись %2): %3</source>
        <translation>Error reading file &quot;%1&quot; (record %2): %3</translation>
    </message>
    <message>
        <source>Недостаточно памяти для чтения файла &quot;%1&quot;.</source>
        <translation>Not enough memory to read file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ошибка чтения файла &quot;%1&quot;: %2</source>
        <translation>Error reading file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не является сохраненной игрой: он слишком короткий.</source>
        <translation>File &quot;%1&quot; is not a saved game: it is too short.</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot; не является сохраненной игрой: %2.</source>
        <translation>File &quot;%1&quot; is not a saved game: %2.</translation>
    </message>
</context>
<context>
    <name>XmlFormat</name>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>число цвета фона &quot;%1&quot;</source>
        <translation>clue of the background colour &quot;%1&quot;</translation>
    </message>
    <message>
        <source>цвет &quot;%1&quot; не описан элементом color</source>
        <translation>colour &quot;%1&quot; is not described by a color element</translation>
    </message>
    <message>
        <source>строка рисунка &quot;%1&quot; не заключена в | |</source>
        <translation>picture row &quot;%1&quot; is not enclosed in | |</translation>
    </message>
    <message>
        <source>рисунок размером %1x%2 вне пределов 1..100</source>
        <translation>a picture of size %1x%2 is outside 1..100</translation>
    </message>
    <message>
        <source>строки рисунка разной длины</source>
        <translation>the picture rows differ in length</translation>
    </message>
    <message>
        <source>знак &quot;%1&quot; рисунка не описан элементом color</source>
        <translation>picture character &quot;%1&quot; is not described by a color element</translation>
    </message>
    <message>
        <source>цветов больше 17: %1</source>
        <translation>more than 17 colours: %1</translation>
    </message>
    <message>
        <source>есть числа строк или столбцов, но не тех и других</source>
        <translation>there are clues for rows or for columns, but not for both</translation>
    </message>
    <message>
        <source>нет ни одной строки или столбца</source>
        <translation>there are no rows or columns</translation>
    </message>
    <message>
        <source>рисунок %1x%2 не того размера, что числа (%3x%4)</source>
        <translation>the %1x%2 picture is not the size of the clues (%3x%4)</translation>
    </message>
    <message>
        <source>у кроссворда нет ни чисел, ни рисунка</source>
        <translation>the puzzle has neither clues nor a picture</translation>
    </message>
    <message>
        <source>файл больше 16 МБ</source>
        <translation>the file is larger than 16 MB</translation>
    </message>
    <message>
        <source>объявления в DOCTYPE не допускаются</source>
        <translation>declarations in DOCTYPE are not allowed</translation>
    </message>
    <message>
        <source>ссылка на сущность &quot;%1&quot; не допускается</source>
        <translation>entity reference &quot;%1&quot; is not allowed</translation>
    </message>
    <message>
        <source>слишком длинный текст в элементе %1</source>
        <translation>too long a text in element %1</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность элементов</source>
        <translation>elements are nested too deep</translation>
    </message>
    <message>
        <source>это не набор кроссвордов (корневой элемент %1)</source>
        <translation>this is not a puzzle collection (root element %1)</translation>
    </message>
    <message>
        <source>кроссвордов больше %1</source>
        <translation>more than %1 puzzles</translation>
    </message>
    <message>
        <source>кроссворды типа &quot;%1&quot; не поддерживаются</source>
        <translation>puzzles of type &quot;%1&quot; are not supported</translation>
    </message>
    <message>
        <source>описаний цвета больше %1</source>
        <translation>more than %1 colour descriptions</translation>
    </message>
    <message>
        <source>у цвета нет имени</source>
        <translation>a colour has no name</translation>
    </message>
    <message>
        <source>знак цвета &quot;%1&quot; длиннее одного</source>
        <translation>colour character &quot;%1&quot; is longer than one</translation>
    </message>
    <message>
        <source>числа вида &quot;%1&quot; не поддерживаются</source>
        <translation>clues of type &quot;%1&quot; are not supported</translation>
    </message>
    <message>
        <source>числа &quot;%1&quot; даны дважды</source>
        <translation>the &quot;%1&quot; clues are given twice</translation>
    </message>
    <message>
        <source>строк или столбцов больше %1</source>
        <translation>more than %1 rows or columns</translation>
    </message>
    <message>
        <source>в строке больше %1 чисел</source>
        <translation>a line has more than %1 clues</translation>
    </message>
    <message>
        <source>цвет &quot;%1&quot; записан не как RGB</source>
        <translation>colour &quot;%1&quot; is not written as RGB</translation>
    </message>
    <message>
        <source>цвет &quot;%1&quot; описан дважды</source>
        <translation>colour &quot;%1&quot; is described twice</translation>
    </message>
    <message>
        <source>число &quot;%1&quot; вне пределов 1..100</source>
        <translation>number &quot;%1&quot; is outside 1..100</translation>
    </message>
    <message>
        <source>ошибка XML: %1</source>
        <translation>XML error: %1</translation>
    </message>
    <message>
        <source>в файле нет ни одного кроссворда</source>
        <translation>the file holds no puzzles</translation>
    </message>
    <message>
        <source>элементов больше %1</source>
        <translation>more than %1 elements</translation>
    </message>
    <message>
        <source>у элемента больше %1 атрибутов</source>
        <translation>an element with more than %1 attributes</translation>
    </message>
</context>
</TS>
