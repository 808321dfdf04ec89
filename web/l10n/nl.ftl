# De pagina van dumpscan in het Nederlands (Dutch): elk woord dat de pagina uit zichzelf toont.
#
# Voor vertalers: elk bericht houdt zijn id en zijn { $variabelen }; de rest
# formuleer je zoals de taal het vraagt. Een aantal kiest zijn meervoudsvorm:
# het Nederlands heeft [one] en [other], de standaardvariant gemarkeerd met *.
# De regels van het rapport (de tekst van het consoleprogramma) en de CSV
# worden nooit vertaald.

## De taal, zoals de lezers haar noemen

language-name = Nederlands
# De schrijfrichting van de taal: ltr (van links naar rechts) of rtl.
language-direction = ltr

## Woordenlijst: de vaktermen, zoals de berichten hieronder ze gebruiken.
## Gebruik voor elk steeds hetzelfde woord, in de vorm die de zin vraagt.

# Een geheugendump: één *.bin-bestand.
-glossary-dump = dump
# Een van de vijf met een controlesom beveiligde kilometerrecords in het recordblok van een dump.
-glossary-record = record
# Het met een controlesom beveiligde tellerwoord, de tweede opgeslagen vorm van de kilometerstand.
-glossary-counter-word = tellerwoord
# De som waarmee een record of het tellerwoord wordt gecontroleerd.
-glossary-checksum = controlesom
# Of een byte een oneven of een even aantal gezette bits heeft.
-glossary-parity = pariteit
# Wat een dump aangeeft: de gereden kilometers.
-glossary-distance = kilometerstand

## De pagina

page-intro = Leest de kilometerstand die in geheugendumps (<code>*.bin</code>-bestanden) is opgeslagen en controleert die, zoals het consoleprogramma dumpscan dat doet. Je bestanden verlaten deze computer nooit: de pagina leest ze hier en verstuurt niets.
language-label = Taal
choose-heading = Dumps kiezen
choose-folder = Map kiezen…
choose-files = Bestanden kiezen…
folder-input =
    .aria-label = Map met dumps
files-input =
    .aria-label = Dumpbestanden
drop-zone = of sleep bestanden of een map hierheen
choose-hint = Een map levert zijn eigen <code>*.bin</code>-bestanden (hoofdletters maken niet uit), niet die van zijn submappen. De dumps staan op naam gesorteerd.
report-heading = Rapport
dumps-read =
    .aria-label = Gelezen dumps
show-legend = Tonen
copy-report = Rapport kopiëren
save-report = Rapport opslaan
save-csv = Opslaan als CSV
save-xlsx = Opslaan als spreadsheet
find-label = Dump zoeken op naam
report-hint = De Tab-toets stopt maar één keer in het rapport: pijl-omhoog en pijl-omlaag gaan van dump naar dump (Home, End, Page Up en Page Down ook), Enter of de spatiebalk opent wat de records en het tellerwoord van een dump bevatten, en F gaat naar de volgende dump met een mislukte controle (Shift+F naar de vorige).

## De samenvatting, terwijl de dumps worden gelezen en daarna

summary-loading = Laden…
summary-no-engine = Deze browser kon de WebAssembly-engine van de pagina niet starten.
summary-none-chosen = Nog geen dumps gekozen.
reading-folder = Gekozen map wordt gelezen…
reading-files = Gekozen bestanden worden gelezen…
reading-dropped = Gesleepte bestanden worden gelezen…
reading-dumps =
    { $count ->
        [one] { $count } dump wordt gelezen…
       *[other] { $count } dumps worden gelezen…
    }
reading-progress =
    { $count ->
        [one] Dump wordt gelezen: { $done } van { $count }…
       *[other] Dumps worden gelezen: { $done } van { $count }…
    }
reading-waiting =
    { $count ->
        [one] Dump wordt gelezen: { $done } van { $count }… wachten op “{ $name }”.
       *[other] Dumps worden gelezen: { $done } van { $count }… wachten op “{ $name }”.
    }
# $why is de eigen uitleg van de browser over wat er misging.
reading-failed = De gekozen bestanden konden niet worden gelezen ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } dump, { $unreadable } onleesbaar, { $failed } met een mislukte controle.
       *[other] { $count } dumps, { $unreadable } onleesbaar, { $failed } met een mislukte controle.
    }
summary-in-subfolders =
    { $count ->
        [one] Geen dumps in de map zelf: de submappen bevatten { $count } dump, die niet wordt gelezen. Kies liever de submap.
       *[other] Geen dumps in de map zelf: de submappen bevatten { $count } dumps, die niet worden gelezen. Kies liever de submap.
    }
summary-subfolders = Geen dumps in de map zelf, en de submappen worden niet gelezen. Kies liever de submap.
summary-none-read = Er zijn geen dumps gelezen.
summary-empty-folder = De gekozen map bevat geen bestanden.
summary-no-files = Er zijn geen bestanden gekozen.
summary-no-dumps = Geen dumps (*.bin-bestanden) tussen de gekozen bestanden.
note-folder-unread = De map “{ $name }” kon niet worden gelezen.
note-dot-files = Deze browser laat de bestanden van een map weg waarvan de naam met een punt begint (zoals .bin): kies ze met “{ choose-files }” om ze te lezen.
drop-withheld = Deze browser heeft de gesleepte bestanden niet aan de pagina doorgegeven: kies ze met de knoppen hierboven.

## Kopiëren en opslaan

copy-refused = Kopiëren is hier niet toegestaan: gebruik in plaats daarvan “{ save-report }”.
copied = Rapport gekopieerd.
saved-text = Rapport opgeslagen als report.txt.
saved-csv = Rapport opgeslagen als report.csv.
saved-csv-early =
    { $count ->
        [one] Rapport opgeslagen als report.csv voordat elke SHA-256 klaar was: { $count } dump heeft een lege sha256-cel. Sla het opnieuw op als alles klaar is.
       *[other] Rapport opgeslagen als report.csv voordat elke SHA-256 klaar was: { $count } dumps hebben een lege sha256-cel. Sla het opnieuw op als alles klaar is.
    }
saving-xlsx = report.xlsx wordt geschreven…
saved-xlsx = Rapport opgeslagen als report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Rapport opgeslagen als report.xlsx voordat elke SHA-256 klaar was: { $count } dump heeft een lege { column-sha256 }-cel. Sla het opnieuw op als alles klaar is.
       *[other] Rapport opgeslagen als report.xlsx voordat elke SHA-256 klaar was: { $count } dumps hebben een lege { column-sha256 }-cel. Sla het opnieuw op als alles klaar is.
    }
# $why is de eigen uitleg van de browser, in zijn taal.
save-xlsx-failed = De spreadsheet kon niet worden geschreven: { $why }

## De SHA-256-hashes van de dumps, berekend zodra het rapport getoond wordt

digests-progress =
    { $count ->
        [one] SHA-256: { $done } van { $count } dump klaar…
       *[other] SHA-256: { $done } van { $count } dumps klaar…
    }
# $part is hoeveel van het grote bestand met de naam $name al gelezen is (0 tot 1).
digests-large =
    { $count ->
        [one] SHA-256: { $done } van { $count } dump klaar; { PERCENT($part) } van “{ $name }”…
       *[other] SHA-256: { $done } van { $count } dumps klaar; { PERCENT($part) } van “{ $name }”…
    }
digests-failed = De SHA-256 van de dumps kon niet worden berekend ({ $why }).
digests-ready = De SHA-256 van elke dump is klaar.
digests-ready-but =
    { $count ->
        [one] De SHA-256 van elke dump is klaar, behalve van { $count } dump waarvan het bestand niet tot het einde kon worden gelezen (de details ervan vertellen waarom).
       *[other] De SHA-256 van elke dump is klaar, behalve van { $count } dumps waarvan het bestand niet tot het einde kon worden gelezen (de details van elk ervan vertellen waarom).
    }

## Welke dumps het rapport toont, en er een vinden

show-all =
    { $count ->
        [one] Alle ({ $count } dump)
       *[other] Alle { $count } dumps
    }
show-failed = { $count } mislukt
show-unread = { $count } niet gelezen
showing =
    { $count ->
        [one] { $shown } van { $count } dump getoond.
       *[other] { $shown } van { $count } dumps getoond.
    }
no-failed-shown = Geen enkele getoonde dump heeft een mislukte controle.
find-none = Geen enkele getoonde dump heeft dat in zijn naam.
# De gevonden dump: zijn plaats tussen de gevonden dumps, en zijn naam.
find-found = { $at } van { $count }: { $name }
# De rij van een dump zoals een schermlezer die laat horen: de naam, dan of
# de controles geslaagd zijn.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, controle mislukt
            [unread] { $name }, onleesbaar
           *[nothing] { $name }, niets te controleren
        }

## De details van een dump

details-of =
    .aria-label = Details van { $name }
details-table-of =
    .aria-label = Records en tellerwoord van { $name }
details-column-form = Vorm
details-column-bytes = Bytes
details-column-value = Waarde
details-column-check = Controlenibble: opgeslagen, berekend
details-column-step-byte = Stapbyte, pariteit
details-column-steps = Stappen
details-column-gives = Geeft
details-column-result = Resultaat
details-record = Record { $record }
details-counter-word = Tellerwoord
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, oneven
       *[even] { $byte }, even
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (onbetrouwbaar)
details-passes = geslaagd
details-record-fails-checksum = mislukt: controlenibble { $stored }, de waarde geeft { $computed }
details-record-fails-parity = mislukt: stapbyte { $byte } heeft even pariteit
details-record-fails-both = mislukt: controlenibble { $stored }, de waarde geeft { $computed }; stapbyte { $byte } heeft even pariteit
details-counter-fails = mislukt: controlenibble { $stored }, de telling geeft { $computed }
# De titel van de bytes van een beschadigd record in de regel van het recordblok.
details-mark-checksum = Record { $record }: controlenibble { $stored }, de waarde geeft { $computed }
details-mark-parity = Record { $record }: stapbyte { $byte } heeft even pariteit
details-mark-both = Record { $record }: controlenibble { $stored }, de waarde geeft { $computed }; stapbyte { $byte } heeft even pariteit

## De zin die de details van een dump samenvat, in delen gezegd

details-unreadable = Het bestand kon niet worden gelezen, dus geen van beide vormen is gecontroleerd.
details-too-short = Het bestand eindigt vóór byte { $byte }: het bevat geen recordblok en geen tellerwoord.
# $records somt de nummers van de records op; $count is hoeveel het er zijn.
details-fail-checksum =
    { $count ->
        [one] De controlesom van record { $records } klopt niet.
       *[other] De controlesommen van records { $records } kloppen niet.
    }
details-fail-parity =
    { $count ->
        [one] De pariteitstest van record { $records } mislukt.
       *[other] De pariteitstests van records { $records } mislukken.
    }
details-fail-both =
    { $count ->
        [one] Van record { $records } klopt de controlesom niet en mislukt de pariteitstest.
       *[other] Van records { $records } kloppen de controlesommen niet en mislukken de pariteitstests.
    }
details-none-pass = Geen enkel record klopt, dus het recordblok geeft geen kilometerstand.
details-all-pass = Alle vijf records kloppen; elk geeft { $km } km.
# $kms somt de kilometerstanden op die de records geven.
details-all-pass-differ = Alle vijf records kloppen, maar verschillen: ze geven { $kms } km; het rapport neemt hun gemiddelde, { $km } km.
details-all-pass-differ-rounded = Alle vijf records kloppen, maar verschillen: ze geven { $kms } km; het rapport neemt hun naar beneden afgeronde gemiddelde, { $km } km.
details-some-pass =
    { $count ->
        [one] Record { $records } klopt; het geeft { $km } km. Omdat niet elk record klopt, geeft het recordblok geen kilometerstand.
       *[other] Records { $records } kloppen; elk geeft { $km } km. Omdat niet elk record klopt, geeft het recordblok geen kilometerstand.
    }
details-some-pass-differ =
    { $count ->
        [one] Record { $records } klopt; het geeft { $kms } km. Omdat niet elk record klopt, geeft het recordblok geen kilometerstand.
       *[other] Records { $records } kloppen; ze geven { $kms } km. Omdat niet elk record klopt, geeft het recordblok geen kilometerstand.
    }
details-no-counter-word = Het bestand eindigt vóór byte { $byte }, dus het heeft geen tellerwoord.
details-counter-passes = Het tellerwoord klopt: { $km } km.
details-counter-fails-sentence = De controlesom van het tellerwoord klopt niet (controlenibble { $stored }, de telling geeft { $computed }); de telling zou staan voor { $km } km.

## Het bestand van een dump

facts-size = Grootte
facts-modified = Gewijzigd
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } byte
       *[other] { $size } bytes
    }
facts-not-known = Onbekend.
facts-digest-pending = Wordt berekend…
facts-digest-unread = Onbekend: het bestand kon niet tot het einde worden gelezen.
facts-digest-stopped = Niet berekend: intussen zijn andere bestanden gekozen.
# Een gegeven op papier: het label en de waarde.
facts-line = { $label }: { $value }

## Het rapport op papier

paper-heading = dumpscan-rapport
# $time is wanneer het rapport gemaakt is, met het verschil ten opzichte van UTC.
paper-checked = Gecontroleerd op { $time } met dumpscan { $version }.
# $parts somt de aantallen op die volgen (paper-passed en de andere).
paper-counts =
    { $count ->
        [one] { $count } dump: { $parts }.
       *[other] { $count } dumps: { $parts }.
    }
paper-passed = { $count } geslaagd
paper-failed = { $count } met een mislukte controle
paper-unread = { $count } onleesbaar
paper-nothing = { $count } zonder iets te controleren
paper-showing =
    { $count ->
        [one] { $shown } van { $count } dump getoond.
       *[other] { $shown } van { $count } dumps getoond.
    }
paper-showing-failed =
    { $count ->
        [one] { $shown } van { $count } dump getoond: die met een mislukte controle.
       *[other] { $shown } van { $count } dumps getoond: die met een mislukte controle.
    }
paper-showing-unread =
    { $count ->
        [one] { $shown } van { $count } dump getoond: die niet gelezen is.
       *[other] { $shown } van { $count } dumps getoond: die niet gelezen zijn.
    }

## Het rapport als werkmap (report.xlsx)

# De namen van de bladen: hoogstens 31 tekens, geen van : \ / ? * [ ]
sheet-report = Rapport
sheet-about = Over het rapport
# De kolomkoppen van het blad “Rapport”, één per kolom.
column-name = Naam
column-record-block-km = Recordblok (km)
column-record-block-verdict = Resultaat recordblok
column-counter-word-km = Tellerwoord (km)
column-counter-word-verdict = Resultaat tellerwoord
column-record-block-bytes = Bytes recordblok
column-counter-word-bytes = Bytes tellerwoord
column-size = Grootte in bytes
column-modified = Gewijzigd
column-sha256 = SHA-256
# Het blad “Over het rapport”: één label per rij, elk naast zijn waarde.
about-made = Rapport gemaakt
about-version = Gemaakt met
about-dumps = Dumps
about-passed = Geslaagd
about-failed = Met een mislukte controle
about-unread = Onleesbaar
about-nothing = Zonder iets te controleren
about-shown = Getoond op de pagina
about-notes = Opmerkingen
