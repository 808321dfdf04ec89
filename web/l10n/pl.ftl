# Strona dumpscan po polsku (Polish): każde słowo, które strona pokazuje od siebie.
#
# Dla tłumaczy: każdy komunikat zachowuje swój identyfikator i swoje
# { $zmienne }; resztę formułuje się tak, jak wymaga język. Liczba wybiera
# formę mnogą: polski ma [one] (1 zrzut), [few] (2 zrzuty, 22 zrzuty), [many]
# (5 zrzutów, 0 zrzutów) i [other] (ułamki: 1,5 zrzutu), wariant domyślny
# oznaczony *. Wierszy raportu (tekstu programu konsolowego) ani pliku CSV
# nigdy się nie tłumaczy.

## Język, tak jak nazywają go jego czytelnicy

language-name = Polski
# Kierunek pisma języka: ltr (od lewej do prawej) lub rtl.
language-direction = ltr

## Słowniczek: terminy dziedziny, tak jak używają ich komunikaty poniżej. Każdy
## termin zawsze tym samym słowem, w formie, jakiej wymaga zdanie.

# Zrzut pamięci: jeden plik *.bin.
-glossary-dump = zrzut
# Jeden z pięciu chronionych sumą kontrolną rekordów przebiegu w bloku rekordów zrzutu.
-glossary-record = rekord
# Chronione sumą kontrolną słowo licznika, druga zapisana postać przebiegu.
-glossary-counter-word = słowo licznika
# Suma, którą sprawdza się rekord lub słowo licznika.
-glossary-checksum = suma kontrolna
# Czy bajt ma nieparzystą, czy parzystą liczbę ustawionych bitów.
-glossary-parity = parzystość
# To, co pokazuje zrzut: przejechane kilometry.
-glossary-distance = przebieg

## Strona

page-intro = Odczytuje przebieg zapisany w zrzutach pamięci (plikach <code>*.bin</code>) i sprawdza go tak jak program konsolowy dumpscan. Twoje pliki nigdy nie opuszczają tego komputera: strona odczytuje je tutaj i nigdzie niczego nie wysyła.
language-label = Język
choose-heading = Wybierz zrzuty
choose-folder = Wybierz folder…
choose-files = Wybierz pliki…
folder-input =
    .aria-label = Folder ze zrzutami
files-input =
    .aria-label = Pliki zrzutów
drop-zone = lub upuść tutaj pliki albo folder
choose-hint = Folder daje własne pliki <code>*.bin</code> (wielkość liter nie ma znaczenia), a nie pliki ze swoich podfolderów. Zrzuty są wymienione według nazw.
report-heading = Raport
dumps-read =
    .aria-label = Odczytane zrzuty
show-legend = Pokaż
copy-report = Kopiuj raport
save-report = Zapisz raport
save-csv = Zapisz jako CSV
save-xlsx = Zapisz jako arkusz kalkulacyjny
find-label = Znajdź zrzut po nazwie
report-hint = Klawisz Tab zatrzymuje się w raporcie tylko raz: strzałki w górę i w dół przechodzą od zrzutu do zrzutu (również Home, End, Page Up i Page Down), Enter lub spacja otwiera zawartość rekordów i słowa licznika zrzutu, a F przechodzi do następnego zrzutu z nieudanym sprawdzeniem (Shift+F do poprzedniego).

## Podsumowanie, w trakcie odczytu zrzutów i po nim

summary-loading = Wczytywanie…
summary-no-engine = Ta przeglądarka nie mogła uruchomić silnika WebAssembly strony.
summary-none-chosen = Nie wybrano jeszcze zrzutów.
reading-folder = Odczytywanie wybranego folderu…
reading-files = Odczytywanie wybranych plików…
reading-dropped = Odczytywanie upuszczonych plików…
reading-dumps =
    { $count ->
        [one] Odczytywanie { $count } zrzutu…
        [few] Odczytywanie { $count } zrzutów…
        [many] Odczytywanie { $count } zrzutów…
       *[other] Odczytywanie { $count } zrzutu…
    }
reading-progress =
    { $count ->
        [one] Odczytywanie { $done } z { $count } zrzutu…
        [few] Odczytywanie { $done } z { $count } zrzutów…
        [many] Odczytywanie { $done } z { $count } zrzutów…
       *[other] Odczytywanie { $done } z { $count } zrzutu…
    }
reading-waiting =
    { $count ->
        [one] Odczytywanie { $done } z { $count } zrzutu… czekanie na „{ $name }”.
        [few] Odczytywanie { $done } z { $count } zrzutów… czekanie na „{ $name }”.
        [many] Odczytywanie { $done } z { $count } zrzutów… czekanie na „{ $name }”.
       *[other] Odczytywanie { $done } z { $count } zrzutu… czekanie na „{ $name }”.
    }
# $why to wyjaśnienie samej przeglądarki, co poszło nie tak.
reading-failed = Nie udało się odczytać wybranych plików ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } zrzut, nieodczytane: { $unreadable }, z nieudanym sprawdzeniem: { $failed }.
        [few] { $count } zrzuty, nieodczytane: { $unreadable }, z nieudanym sprawdzeniem: { $failed }.
        [many] { $count } zrzutów, nieodczytane: { $unreadable }, z nieudanym sprawdzeniem: { $failed }.
       *[other] { $count } zrzutu, nieodczytane: { $unreadable }, z nieudanym sprawdzeniem: { $failed }.
    }
summary-in-subfolders =
    { $count ->
        [one] Brak zrzutów w samym folderze: jego podfoldery zawierają { $count } zrzut, który nie jest odczytywany. Wybierz zamiast tego podfolder.
        [few] Brak zrzutów w samym folderze: jego podfoldery zawierają { $count } zrzuty, które nie są odczytywane. Wybierz zamiast tego podfolder.
        [many] Brak zrzutów w samym folderze: jego podfoldery zawierają { $count } zrzutów, które nie są odczytywane. Wybierz zamiast tego podfolder.
       *[other] Brak zrzutów w samym folderze: jego podfoldery zawierają { $count } zrzutu, które nie są odczytywane. Wybierz zamiast tego podfolder.
    }
summary-subfolders = Brak zrzutów w samym folderze, a jego podfoldery nie są odczytywane. Wybierz zamiast tego podfolder.
summary-none-read = Nie odczytano żadnych zrzutów.
summary-empty-folder = Wybrany folder nie zawiera plików.
summary-no-files = Nie wybrano żadnych plików.
summary-no-dumps = Wśród wybranych plików nie ma zrzutów (plików *.bin).
note-folder-unread = Nie udało się odczytać folderu „{ $name }”.
note-dot-files = Ta przeglądarka pomija pliki folderu, których nazwy zaczynają się od kropki (np. .bin): aby je odczytać, wybierz je przyciskiem „{ choose-files }”.
drop-withheld = Ta przeglądarka nie przekazała stronie upuszczonych plików: wybierz je przyciskami powyżej.

## Kopiowanie i zapisywanie

copy-refused = Kopiowanie jest tu niedozwolone: użyj zamiast tego przycisku „{ save-report }”.
copied = Skopiowano raport.
saved-text = Zapisano raport jako report.txt.
saved-csv = Zapisano raport jako report.csv.
saved-csv-early =
    { $count ->
        [one] Zapisano raport jako report.csv, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzut ma pustą komórkę sha256. Zapisz go ponownie, gdy wszystkie będą gotowe.
        [few] Zapisano raport jako report.csv, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzuty mają pustą komórkę sha256. Zapisz go ponownie, gdy wszystkie będą gotowe.
        [many] Zapisano raport jako report.csv, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzutów ma pustą komórkę sha256. Zapisz go ponownie, gdy wszystkie będą gotowe.
       *[other] Zapisano raport jako report.csv, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzutu ma pustą komórkę sha256. Zapisz go ponownie, gdy wszystkie będą gotowe.
    }
saving-xlsx = Zapisywanie report.xlsx…
saved-xlsx = Zapisano raport jako report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Zapisano raport jako report.xlsx, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzut ma pustą komórkę { column-sha256 }. Zapisz go ponownie, gdy wszystkie będą gotowe.
        [few] Zapisano raport jako report.xlsx, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzuty mają pustą komórkę { column-sha256 }. Zapisz go ponownie, gdy wszystkie będą gotowe.
        [many] Zapisano raport jako report.xlsx, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzutów ma pustą komórkę { column-sha256 }. Zapisz go ponownie, gdy wszystkie będą gotowe.
       *[other] Zapisano raport jako report.xlsx, zanim wszystkie skróty SHA-256 były gotowe: { $count } zrzutu ma pustą komórkę { column-sha256 }. Zapisz go ponownie, gdy wszystkie będą gotowe.
    }
# $why to wyjaśnienie samej przeglądarki, w jej języku.
save-xlsx-failed = Nie udało się zapisać arkusza kalkulacyjnego: { $why }

## Skróty SHA-256 zrzutów, obliczane po wyświetleniu raportu

digests-progress =
    { $count ->
        [one] SHA-256: gotowe { $done } z { $count } zrzutu…
        [few] SHA-256: gotowe { $done } z { $count } zrzutów…
        [many] SHA-256: gotowe { $done } z { $count } zrzutów…
       *[other] SHA-256: gotowe { $done } z { $count } zrzutu…
    }
# $part to część dużego pliku o nazwie $name, która została już odczytana (od 0 do 1).
digests-large =
    { $count ->
        [one] SHA-256: gotowe { $done } z { $count } zrzutu; { PERCENT($part) } pliku „{ $name }”…
        [few] SHA-256: gotowe { $done } z { $count } zrzutów; { PERCENT($part) } pliku „{ $name }”…
        [many] SHA-256: gotowe { $done } z { $count } zrzutów; { PERCENT($part) } pliku „{ $name }”…
       *[other] SHA-256: gotowe { $done } z { $count } zrzutu; { PERCENT($part) } pliku „{ $name }”…
    }
digests-failed = Nie udało się obliczyć skrótów SHA-256 zrzutów ({ $why }).
digests-ready = Skróty SHA-256 wszystkich zrzutów są gotowe.
digests-ready-but =
    { $count ->
        [one] Skróty SHA-256 wszystkich zrzutów są gotowe z wyjątkiem { $count } zrzutu, którego pliku nie dało się odczytać do końca (jego szczegóły podają przyczynę).
        [few] Skróty SHA-256 wszystkich zrzutów są gotowe z wyjątkiem { $count } zrzutów, których plików nie dało się odczytać do końca (szczegóły każdego z nich podają przyczynę).
        [many] Skróty SHA-256 wszystkich zrzutów są gotowe z wyjątkiem { $count } zrzutów, których plików nie dało się odczytać do końca (szczegóły każdego z nich podają przyczynę).
       *[other] Skróty SHA-256 wszystkich zrzutów są gotowe z wyjątkiem { $count } zrzutu, których plików nie dało się odczytać do końca (szczegóły każdego z nich podają przyczynę).
    }

## Które zrzuty pokazuje raport i jak znaleźć jeden z nich

show-all =
    { $count ->
        [one] Wszystkie ({ $count } zrzut)
        [few] Wszystkie ({ $count } zrzuty)
        [many] Wszystkie ({ $count } zrzutów)
       *[other] Wszystkie ({ $count } zrzutu)
    }
show-failed = { $count } z błędem
show-unread =
    { $count ->
        [one] { $count } nieodczytany
        [few] { $count } nieodczytane
        [many] { $count } nieodczytanych
       *[other] { $count } nieodczytanego
    }
showing =
    { $count ->
        [one] Pokazano { $shown } z { $count } zrzutu.
        [few] Pokazano { $shown } z { $count } zrzutów.
        [many] Pokazano { $shown } z { $count } zrzutów.
       *[other] Pokazano { $shown } z { $count } zrzutu.
    }
no-failed-shown = Żaden pokazany zrzut nie ma nieudanego sprawdzenia.
find-none = Żaden pokazany zrzut nie ma tego w nazwie.
# Znaleziony zrzut: jego miejsce wśród znalezionych i jego nazwa.
find-found = { $at } z { $count }: { $name }
# Wiersz zrzutu tak, jak słyszy go czytnik ekranu: nazwa, a potem to, czy
# sprawdzenia się udały.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, nieudane sprawdzenie
            [unread] { $name }, nie udało się odczytać
           *[nothing] { $name }, nic do sprawdzenia
        }

## Szczegóły zrzutu

details-of =
    .aria-label = Szczegóły zrzutu { $name }
details-table-of =
    .aria-label = Rekordy i słowo licznika zrzutu { $name }
details-column-form = Forma
details-column-bytes = Bajty
details-column-value = Wartość
details-column-check = Półbajt kontrolny: zapisany, obliczony
details-column-step-byte = Bajt kroku, parzystość
details-column-steps = Kroki
details-column-gives = Daje
details-column-result = Wynik
details-record = Rekord { $record }
details-counter-word = Słowo licznika
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, nieparzysta
       *[even] { $byte }, parzysta
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (niepewne)
details-passes = bez błędów
details-record-fails-checksum = błąd: półbajt kontrolny { $stored }, wartość daje { $computed }
details-record-fails-parity = błąd: bajt kroku { $byte } ma parzystość parzystą
details-record-fails-both = błąd: półbajt kontrolny { $stored }, wartość daje { $computed }; bajt kroku { $byte } ma parzystość parzystą
details-counter-fails = błąd: półbajt kontrolny { $stored }, stan licznika daje { $computed }
# Tytuł bajtów uszkodzonego rekordu w wierszu bloku rekordów.
details-mark-checksum = Rekord { $record }: półbajt kontrolny { $stored }, wartość daje { $computed }
details-mark-parity = Rekord { $record }: bajt kroku { $byte } ma parzystość parzystą
details-mark-both = Rekord { $record }: półbajt kontrolny { $stored }, wartość daje { $computed }; bajt kroku { $byte } ma parzystość parzystą

## Zdanie podsumowujące szczegóły zrzutu, składane z części

details-unreadable = Nie udało się odczytać pliku, więc żadna z form nie została sprawdzona.
details-too-short = Plik kończy się przed bajtem { $byte }: nie zawiera ani bloku rekordów, ani słowa licznika.
# $records wymienia numery rekordów; $count mówi, ile ich jest.
details-fail-checksum =
    { $count ->
        [one] Rekord { $records } ma błędną sumę kontrolną.
        [few] Rekordy { $records } mają błędne sumy kontrolne.
        [many] Rekordy { $records } mają błędne sumy kontrolne.
       *[other] Rekordy { $records } mają błędne sumy kontrolne.
    }
details-fail-parity =
    { $count ->
        [one] Rekord { $records } nie przechodzi testu parzystości.
        [few] Rekordy { $records } nie przechodzą testu parzystości.
        [many] Rekordy { $records } nie przechodzą testu parzystości.
       *[other] Rekordy { $records } nie przechodzą testu parzystości.
    }
details-fail-both =
    { $count ->
        [one] Rekord { $records } ma błędną sumę kontrolną i nie przechodzi testu parzystości.
        [few] Rekordy { $records } mają błędne sumy kontrolne i nie przechodzą testu parzystości.
        [many] Rekordy { $records } mają błędne sumy kontrolne i nie przechodzą testu parzystości.
       *[other] Rekordy { $records } mają błędne sumy kontrolne i nie przechodzą testu parzystości.
    }
details-none-pass = Żaden rekord nie jest poprawny, więc blok rekordów nie daje przebiegu.
details-all-pass = Wszystkie rekordy są poprawne; każdy daje { $km } km.
# $kms wymienia przebiegi, które dają rekordy.
details-all-pass-differ = Wszystkie rekordy są poprawne, ale się różnią: dają { $kms } km; raport przyjmuje ich średnią, { $km } km.
details-all-pass-differ-rounded = Wszystkie rekordy są poprawne, ale się różnią: dają { $kms } km; raport przyjmuje ich średnią zaokrągloną w dół, { $km } km.
details-some-pass =
    { $count ->
        [one] Rekord { $records } jest poprawny; daje { $km } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
        [few] Rekordy { $records } są poprawne; każdy daje { $km } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
        [many] Rekordy { $records } są poprawne; każdy daje { $km } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
       *[other] Rekordy { $records } są poprawne; każdy daje { $km } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
    }
details-some-pass-differ =
    { $count ->
        [one] Rekord { $records } jest poprawny; daje { $kms } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
        [few] Rekordy { $records } są poprawne; dają { $kms } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
        [many] Rekordy { $records } są poprawne; dają { $kms } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
       *[other] Rekordy { $records } są poprawne; dają { $kms } km. Ponieważ nie wszystkie rekordy są poprawne, blok rekordów nie daje przebiegu.
    }
details-no-counter-word = Plik kończy się przed bajtem { $byte }, więc nie ma słowa licznika.
details-counter-passes = Słowo licznika jest poprawne: { $km } km.
details-counter-fails-sentence = Słowo licznika ma błędną sumę kontrolną (półbajt kontrolny { $stored }, stan licznika daje { $computed }); ten stan licznika oznaczałby { $km } km.

## Plik zrzutu

facts-size = Rozmiar
facts-modified = Zmodyfikowano
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } bajt
        [few] { $size } bajty
        [many] { $size } bajtów
       *[other] { $size } bajta
    }
facts-not-known = Nieznane.
facts-digest-pending = Obliczanie…
facts-digest-unread = Nieznane: nie udało się odczytać pliku do końca.
facts-digest-stopped = Nie obliczono: w międzyczasie wybrano inne pliki.
# Dana na papierze: jej etykieta i wartość.
facts-line = { $label }: { $value }

## Raport na papierze

paper-heading = Raport dumpscan
# $time to chwila sporządzenia raportu, z przesunięciem względem UTC.
paper-checked = Sprawdzono { $time } programem dumpscan { $version }.
# $parts wymienia liczby, które następują (paper-passed i pozostałe).
paper-counts =
    { $count ->
        [one] { $count } zrzut: { $parts }.
        [few] { $count } zrzuty: { $parts }.
        [many] { $count } zrzutów: { $parts }.
       *[other] { $count } zrzutu: { $parts }.
    }
paper-passed =
    { $count ->
        [one] { $count } poprawny
        [few] { $count } poprawne
        [many] { $count } poprawnych
       *[other] { $count } poprawnego
    }
paper-failed = { $count } z nieudanym sprawdzeniem
paper-unread =
    { $count ->
        [one] { $count } nieodczytany
        [few] { $count } nieodczytane
        [many] { $count } nieodczytanych
       *[other] { $count } nieodczytanego
    }
paper-nothing = { $count } bez niczego do sprawdzenia
paper-showing =
    { $count ->
        [one] Pokazano { $shown } z { $count } zrzutu.
        [few] Pokazano { $shown } z { $count } zrzutów.
        [many] Pokazano { $shown } z { $count } zrzutów.
       *[other] Pokazano { $shown } z { $count } zrzutu.
    }
paper-showing-failed =
    { $count ->
        [one] Pokazano { $shown } z { $count } zrzutu: te z nieudanym sprawdzeniem.
        [few] Pokazano { $shown } z { $count } zrzutów: te z nieudanym sprawdzeniem.
        [many] Pokazano { $shown } z { $count } zrzutów: te z nieudanym sprawdzeniem.
       *[other] Pokazano { $shown } z { $count } zrzutu: te z nieudanym sprawdzeniem.
    }
paper-showing-unread =
    { $count ->
        [one] Pokazano { $shown } z { $count } zrzutu: te nieodczytane.
        [few] Pokazano { $shown } z { $count } zrzutów: te nieodczytane.
        [many] Pokazano { $shown } z { $count } zrzutów: te nieodczytane.
       *[other] Pokazano { $shown } z { $count } zrzutu: te nieodczytane.
    }

## Raport jako skoroszyt (report.xlsx)

# Nazwy arkuszy: najwyżej 31 znaków, żaden z : \ / ? * [ ]
sheet-report = Raport
sheet-about = O raporcie
# Nagłówki kolumn arkusza „Raport”, po jednym na kolumnę.
column-name = Nazwa
column-record-block-km = Blok rekordów (km)
column-record-block-verdict = Wynik bloku rekordów
column-counter-word-km = Słowo licznika (km)
column-counter-word-verdict = Wynik słowa licznika
column-record-block-bytes = Bajty bloku rekordów
column-counter-word-bytes = Bajty słowa licznika
column-size = Rozmiar w bajtach
column-modified = Zmodyfikowano
column-sha256 = SHA-256
# Arkusz „O raporcie”: jedna etykieta w wierszu, każda obok swojej wartości.
about-made = Raport sporządzono
about-version = Sporządzono programem
about-dumps = Zrzuty
about-passed = Poprawne
about-failed = Z nieudanym sprawdzeniem
about-unread = Nieodczytane
about-nothing = Bez niczego do sprawdzenia
about-shown = Pokazane na stronie
about-notes = Uwagi
