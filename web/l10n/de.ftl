# Die Seite von dumpscan auf Deutsch (German): jedes Wort, das die Seite von sich aus zeigt.
#
# Für Übersetzer: Jede Meldung behält ihre ID und ihre { $Platzhalter }; den
# Rest so formulieren, wie das Deutsche es braucht. Eine Anzahl wählt ihre
# Pluralform: Deutsch hat [one] und [other], die Vorgabe mit * markiert. Die
# Zeilen des Berichts (der Text des Konsolenprogramms) und die CSV-Datei
# werden nie übersetzt.

## Die Sprache, wie ihre Leser sie nennen

language-name = Deutsch
# Die Schreibrichtung der Sprache: ltr (von links nach rechts) oder rtl.
language-direction = ltr

## Glossar: die Fachwörter, wie die Meldungen unten sie verwenden. Jedes Wort
## durchgehend gleich verwenden, in den Formen, die das Deutsche braucht.

# Ein Speicherabbild: eine *.bin-Datei.
-glossary-dump = Dump
# Einer der fünf prüfsummengesicherten Kilometer-Datensätze im Datensatzblock eines Dumps.
-glossary-record = Datensatz
# Das prüfsummengesicherte Zählerwort, die zweite gespeicherte Form des Kilometerstands.
-glossary-counter-word = Zählerwort
# Die Summe, mit der ein Datensatz oder das Zählerwort geprüft wird.
-glossary-checksum = Prüfsumme
# Ob ein Byte eine ungerade oder gerade Anzahl gesetzter Bits hat.
-glossary-parity = Parität
# Was ein Dump anzeigt: die gefahrenen Kilometer.
-glossary-distance = Kilometerstand

## Die Seite

page-intro = Liest den in Speicher-Dumps (<code>*.bin</code>-Dateien) gespeicherten Kilometerstand und prüft ihn wie das Konsolenprogramm dumpscan. Ihre Dateien verlassen diesen Computer nie: Die Seite liest sie hier und verschickt nichts.
language-label = Sprache
choose-heading = Dumps auswählen
choose-folder = Ordner wählen…
choose-files = Dateien wählen…
folder-input =
    .aria-label = Ordner mit Dumps
files-input =
    .aria-label = Dump-Dateien
drop-zone = oder Dateien bzw. einen Ordner hier ablegen
choose-hint = Ein Ordner liefert seine eigenen <code>*.bin</code>-Dateien (Groß-/Kleinschreibung egal), nicht die seiner Unterordner. Die Dumps werden nach Namen sortiert.
report-heading = Bericht
dumps-read =
    .aria-label = Gelesene Dumps
show-legend = Anzeigen
copy-report = Bericht kopieren
save-report = Bericht speichern
save-csv = Als CSV speichern
save-xlsx = Als Tabelle speichern
find-label = Dump nach Namen suchen
report-hint = Die Tab-Taste springt nur einmal in den Bericht: Nach-oben und Nach-unten wechseln von Dump zu Dump (ebenso Pos1, Ende, Bild auf und Bild ab), Eingabe oder Leertaste öffnet, was die Datensätze und das Zählerwort eines Dumps enthalten, und F springt zum nächsten Dump mit fehlgeschlagener Prüfung (Umschalt+F zum vorigen).

## Die Zusammenfassung, während die Dumps gelesen werden und danach

summary-loading = Wird geladen…
summary-no-engine = Dieser Browser konnte die WebAssembly-Engine der Seite nicht starten.
summary-none-chosen = Noch keine Dumps ausgewählt.
reading-folder = Der gewählte Ordner wird gelesen…
reading-files = Die gewählten Dateien werden gelesen…
reading-dropped = Die abgelegten Dateien werden gelesen…
reading-dumps =
    { $count ->
        [one] { $count } Dump wird gelesen…
       *[other] { $count } Dumps werden gelesen…
    }
reading-progress =
    { $count ->
        [one] Dump wird gelesen: { $done } von { $count }…
       *[other] Dumps werden gelesen: { $done } von { $count }…
    }
reading-waiting =
    { $count ->
        [one] Dump wird gelesen: { $done } von { $count }… Warten auf „{ $name }“.
       *[other] Dumps werden gelesen: { $done } von { $count }… Warten auf „{ $name }“.
    }
# $why ist die eigene Angabe des Browsers, was schiefging.
reading-failed = Die gewählten Dateien konnten nicht gelesen werden ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } Dump, { $unreadable } nicht lesbar, { $failed } mit fehlgeschlagener Prüfung.
       *[other] { $count } Dumps, { $unreadable } nicht lesbar, { $failed } mit fehlgeschlagener Prüfung.
    }
summary-in-subfolders =
    { $count ->
        [one] Keine Dumps im Ordner selbst: Seine Unterordner enthalten { $count } Dump, der nicht gelesen wird. Wählen Sie stattdessen den Unterordner.
       *[other] Keine Dumps im Ordner selbst: Seine Unterordner enthalten { $count } Dumps, die nicht gelesen werden. Wählen Sie stattdessen den Unterordner.
    }
summary-subfolders = Keine Dumps im Ordner selbst, und seine Unterordner werden nicht gelesen. Wählen Sie stattdessen den Unterordner.
summary-none-read = Es wurden keine Dumps gelesen.
summary-empty-folder = Der gewählte Ordner enthält keine Dateien.
summary-no-files = Es wurden keine Dateien gewählt.
summary-no-dumps = Keine Dumps (*.bin-Dateien) unter den gewählten Dateien.
note-folder-unread = Der Ordner „{ $name }“ konnte nicht gelesen werden.
note-dot-files = Dieser Browser lässt die Dateien eines Ordners aus, deren Namen mit einem Punkt beginnen (etwa .bin): Um sie zu lesen, wählen Sie sie mit „{ choose-files }“.
drop-withheld = Dieser Browser hat der Seite die abgelegten Dateien nicht übergeben: Wählen Sie sie mit den Schaltflächen oben.

## Kopieren und Speichern

copy-refused = Kopieren ist hier nicht erlaubt: Verwenden Sie stattdessen „{ save-report }“.
copied = Bericht kopiert.
saved-text = Bericht als report.txt gespeichert.
saved-csv = Bericht als report.csv gespeichert.
saved-csv-early =
    { $count ->
        [one] Bericht als report.csv gespeichert, bevor alle SHA-256 fertig waren: { $count } Dump hat eine leere sha256-Zelle. Speichern Sie erneut, wenn alle fertig sind.
       *[other] Bericht als report.csv gespeichert, bevor alle SHA-256 fertig waren: { $count } Dumps haben eine leere sha256-Zelle. Speichern Sie erneut, wenn alle fertig sind.
    }
saving-xlsx = report.xlsx wird geschrieben…
saved-xlsx = Bericht als report.xlsx gespeichert.
saved-xlsx-early =
    { $count ->
        [one] Bericht als report.xlsx gespeichert, bevor alle SHA-256 fertig waren: { $count } Dump hat eine leere { column-sha256 }-Zelle. Speichern Sie erneut, wenn alle fertig sind.
       *[other] Bericht als report.xlsx gespeichert, bevor alle SHA-256 fertig waren: { $count } Dumps haben eine leere { column-sha256 }-Zelle. Speichern Sie erneut, wenn alle fertig sind.
    }
# $why ist die eigene Angabe des Browsers, in seiner Sprache.
save-xlsx-failed = Die Tabelle konnte nicht geschrieben werden: { $why }

## Die SHA-256-Werte der Dumps, berechnet, sobald der Bericht angezeigt wird

digests-progress =
    { $count ->
        [one] SHA-256: { $done } von { $count } Dump fertig…
       *[other] SHA-256: { $done } von { $count } Dumps fertig…
    }
# $part ist, wie viel der großen Datei $name schon gelesen ist (0 bis 1).
digests-large =
    { $count ->
        [one] SHA-256: { $done } von { $count } Dump fertig; { PERCENT($part) } von „{ $name }“…
       *[other] SHA-256: { $done } von { $count } Dumps fertig; { PERCENT($part) } von „{ $name }“…
    }
digests-failed = Die SHA-256-Werte der Dumps konnten nicht berechnet werden ({ $why }).
digests-ready = Die SHA-256-Werte aller Dumps sind fertig.
digests-ready-but =
    { $count ->
        [one] Die SHA-256-Werte aller Dumps sind fertig, außer bei { $count } Dump, dessen Datei nicht bis zum Ende gelesen werden konnte (seine Details nennen den Grund).
       *[other] Die SHA-256-Werte aller Dumps sind fertig, außer bei { $count } Dumps, deren Datei nicht bis zum Ende gelesen werden konnte (die Details jedes einzelnen nennen den Grund).
    }

## Welche Dumps der Bericht zeigt, und einen finden

show-all =
    { $count ->
        [one] Alle ({ $count } Dump)
       *[other] Alle { $count } Dumps
    }
show-failed = { $count } mit Prüffehler
show-unread = { $count } nicht gelesen
showing =
    { $count ->
        [one] { $shown } von { $count } Dump angezeigt.
       *[other] { $shown } von { $count } Dumps angezeigt.
    }
no-failed-shown = Kein angezeigter Dump hat eine fehlgeschlagene Prüfung.
find-none = Kein angezeigter Dump hat das im Namen.
# Der gefundene Dump: seine Stelle unter den gefundenen und sein Name.
find-found = { $at } von { $count }: { $name }
# Die Zeile eines Dumps, wie ein Screenreader sie hört: sein Name, dann ob
# seine Prüfungen bestanden sind.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, eine Prüfung fehlgeschlagen
            [unread] { $name }, nicht lesbar
           *[nothing] { $name }, nichts zu prüfen
        }

## Die Details eines Dumps

details-of =
    .aria-label = Details zu { $name }
details-table-of =
    .aria-label = Datensätze und Zählerwort von { $name }
details-column-form = Form
details-column-bytes = Bytes
details-column-value = Wert
details-column-check = Prüfnibble: gespeichert, berechnet
details-column-step-byte = Schrittbyte, Parität
details-column-steps = Schritte
details-column-gives = Ergibt
details-column-result = Ergebnis
details-record = Datensatz { $record }
details-counter-word = Zählerwort
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, ungerade
       *[even] { $byte }, gerade
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (unzuverlässig)
details-passes = bestanden
details-record-fails-checksum = nicht bestanden: Prüfnibble { $stored }, der Wert ergibt { $computed }
details-record-fails-parity = nicht bestanden: Schrittbyte { $byte } hat gerade Parität
details-record-fails-both = nicht bestanden: Prüfnibble { $stored }, der Wert ergibt { $computed }; Schrittbyte { $byte } hat gerade Parität
details-counter-fails = nicht bestanden: Prüfnibble { $stored }, der Zählwert ergibt { $computed }
# Der Titel der Bytes eines beschädigten Datensatzes in der Zeile des Datensatzblocks.
details-mark-checksum = Datensatz { $record }: Prüfnibble { $stored }, der Wert ergibt { $computed }
details-mark-parity = Datensatz { $record }: Schrittbyte { $byte } hat gerade Parität
details-mark-both = Datensatz { $record }: Prüfnibble { $stored }, der Wert ergibt { $computed }; Schrittbyte { $byte } hat gerade Parität

## Der Satz, der die Details eines Dumps zusammenfasst, in Teilen gesagt

details-unreadable = Die Datei konnte nicht gelesen werden, daher wurde keine der beiden Formen geprüft.
details-too-short = Die Datei endet vor Byte { $byte }: Sie enthält weder den Datensatzblock noch das Zählerwort.
# $records zählt die Nummern der Datensätze auf; $count ist, wie viele es sind.
details-fail-checksum =
    { $count ->
        [one] Bei Datensatz { $records } stimmt die Prüfsumme nicht.
       *[other] Bei den Datensätzen { $records } stimmen die Prüfsummen nicht.
    }
details-fail-parity =
    { $count ->
        [one] Bei Datensatz { $records } stimmt die Parität nicht.
       *[other] Bei den Datensätzen { $records } stimmt die Parität nicht.
    }
details-fail-both =
    { $count ->
        [one] Bei Datensatz { $records } stimmen weder Prüfsumme noch Parität.
       *[other] Bei den Datensätzen { $records } stimmen weder Prüfsummen noch Parität.
    }
details-none-pass = Kein Datensatz besteht die Prüfung, daher liefert der Datensatzblock keinen Kilometerstand.
details-all-pass = Alle fünf Datensätze bestehen die Prüfung; jeder ergibt { $km } km.
# $kms zählt die Kilometerstände auf, die die Datensätze ergeben.
details-all-pass-differ = Alle fünf Datensätze bestehen die Prüfung, weichen aber voneinander ab: Sie ergeben { $kms } km; der Bericht nimmt ihren Mittelwert, { $km } km.
details-all-pass-differ-rounded = Alle fünf Datensätze bestehen die Prüfung, weichen aber voneinander ab: Sie ergeben { $kms } km; der Bericht nimmt ihren abgerundeten Mittelwert, { $km } km.
details-some-pass =
    { $count ->
        [one] Datensatz { $records } besteht die Prüfung; er ergibt { $km } km. Da nicht alle Datensätze die Prüfung bestehen, liefert der Datensatzblock keinen Kilometerstand.
       *[other] Die Datensätze { $records } bestehen die Prüfung; jeder ergibt { $km } km. Da nicht alle Datensätze die Prüfung bestehen, liefert der Datensatzblock keinen Kilometerstand.
    }
details-some-pass-differ =
    { $count ->
        [one] Datensatz { $records } besteht die Prüfung; er ergibt { $kms } km. Da nicht alle Datensätze die Prüfung bestehen, liefert der Datensatzblock keinen Kilometerstand.
       *[other] Die Datensätze { $records } bestehen die Prüfung; sie ergeben { $kms } km. Da nicht alle Datensätze die Prüfung bestehen, liefert der Datensatzblock keinen Kilometerstand.
    }
details-no-counter-word = Die Datei endet vor Byte { $byte }, daher hat sie kein Zählerwort.
details-counter-passes = Das Zählerwort besteht die Prüfung: { $km } km.
details-counter-fails-sentence = Beim Zählerwort stimmt die Prüfsumme nicht (Prüfnibble { $stored }, der Zählwert ergibt { $computed }); der Zählwert stünde für { $km } km.

## Die Datei eines Dumps

facts-size = Größe
facts-modified = Geändert
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } Byte
       *[other] { $size } Bytes
    }
facts-not-known = Unbekannt.
facts-digest-pending = Wird berechnet…
facts-digest-unread = Unbekannt: Die Datei konnte nicht bis zum Ende gelesen werden.
facts-digest-stopped = Nicht berechnet: Inzwischen wurden andere Dateien gewählt.
# Eine Angabe auf Papier: ihre Bezeichnung und ihr Wert.
facts-line = { $label }: { $value }

## Der Bericht auf Papier

paper-heading = dumpscan-Bericht
# $time ist, wann der Bericht erstellt wurde, mit seinem Abstand zu UTC.
paper-checked = Geprüft am { $time } mit dumpscan { $version }.
# $parts zählt die folgenden Anzahlen auf (paper-passed und die anderen).
paper-counts =
    { $count ->
        [one] { $count } Dump: { $parts }.
       *[other] { $count } Dumps: { $parts }.
    }
paper-passed = { $count } bestanden
paper-failed = { $count } mit fehlgeschlagener Prüfung
paper-unread = { $count } nicht lesbar
paper-nothing = { $count } ohne etwas zu prüfen
paper-showing =
    { $count ->
        [one] { $shown } von { $count } Dump angezeigt.
       *[other] { $shown } von { $count } Dumps angezeigt.
    }
paper-showing-failed =
    { $count ->
        [one] { $shown } von { $count } Dump angezeigt: die mit fehlgeschlagener Prüfung.
       *[other] { $shown } von { $count } Dumps angezeigt: die mit fehlgeschlagener Prüfung.
    }
paper-showing-unread =
    { $count ->
        [one] { $shown } von { $count } Dump angezeigt: die nicht gelesenen.
       *[other] { $shown } von { $count } Dumps angezeigt: die nicht gelesenen.
    }

## Der Bericht als Arbeitsmappe (report.xlsx)

# Die Namen der Blätter: höchstens 31 Zeichen, keines von : \ / ? * [ ]
sheet-report = Bericht
sheet-about = Angaben zum Bericht
# Die Spaltenköpfe des Blatts „Bericht“, einer je Spalte.
column-name = Name
column-record-block-km = Datensatzblock (km)
column-record-block-verdict = Datensatzblock-Ergebnis
column-counter-word-km = Zählerwort (km)
column-counter-word-verdict = Zählerwort-Ergebnis
column-record-block-bytes = Datensatzblock-Bytes
column-counter-word-bytes = Zählerwort-Bytes
column-size = Größe in Bytes
column-modified = Geändert
column-sha256 = SHA-256
# Das Blatt „Angaben zum Bericht“: eine Bezeichnung je Zeile, jede neben ihrem Wert.
about-made = Bericht erstellt
about-version = Erstellt mit
about-dumps = Dumps
about-passed = Bestanden
about-failed = Mit fehlgeschlagener Prüfung
about-unread = Nicht lesbar
about-nothing = Ohne etwas zu prüfen
about-shown = Auf der Seite angezeigt
about-notes = Hinweise
