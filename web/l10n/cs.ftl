# Stránka dumpscan česky (Czech): každé slovo, které stránka sama zobrazuje.
#
# Pro překladatele: každá zpráva si ponechává svůj identifikátor a své
# { $proměnné }; zbytek se formuluje tak, jak to jazyk žádá. Počet vybírá tvar
# množného čísla: čeština má [one] (1 výpis), [few] (2–4 výpisy), [many]
# (desetinná čísla: 1,5 výpisu) a [other] (0 a 5 a více výpisů), výchozí
# varianta označená *. Řádky zprávy (text konzolového programu) a CSV se nikdy
# nepřekládají.

## Jazyk, jak ho nazývají jeho čtenáři

language-name = Čeština
# Směr, jímž se jazyk píše: ltr (zleva doprava) nebo rtl.
language-direction = ltr

## Glosář: odborné termíny, jak je používají zprávy níže. Pro každý termín
## vždy totéž slovo, v tvaru, jaký věta potřebuje.

# Výpis paměti: jeden soubor *.bin.
-glossary-dump = výpis
# Jeden z pěti kontrolním součtem chráněných záznamů nájezdu v bloku záznamů výpisu.
-glossary-record = záznam
# Kontrolním součtem chráněné slovo čítače, druhá uložená podoba nájezdu.
-glossary-counter-word = slovo čítače
# Součet, kterým se kontroluje záznam nebo slovo čítače.
-glossary-checksum = kontrolní součet
# Zda má bajt lichý, nebo sudý počet nastavených bitů.
-glossary-parity = parita
# Co výpis udává: ujeté kilometry.
-glossary-distance = nájezd

## Stránka

page-intro = Čte nájezd uložený ve výpisech paměti (souborech <code>*.bin</code>) a kontroluje ho stejně jako konzolový program dumpscan. Vaše soubory nikdy neopustí tento počítač: stránka je čte zde a nikam nic neodesílá.
language-label = Jazyk
choose-heading = Výběr výpisů
choose-folder = Vybrat složku…
choose-files = Vybrat soubory…
folder-input =
    .aria-label = Složka s výpisy
files-input =
    .aria-label = Soubory výpisů
drop-zone = nebo sem přetáhněte soubory či složku
choose-hint = Složka dává své vlastní soubory <code>*.bin</code> (bez ohledu na velikost písmen), ne soubory ze svých podsložek. Výpisy jsou seřazeny podle názvu.
report-heading = Zpráva
dumps-read =
    .aria-label = Přečtené výpisy
show-legend = Zobrazit
copy-report = Kopírovat zprávu
save-report = Uložit zprávu
save-csv = Uložit jako CSV
save-xlsx = Uložit jako tabulku
find-label = Najít výpis podle názvu
report-hint = Klávesa Tab se ve zprávě zastaví jen jednou: šipky nahoru a dolů přecházejí z výpisu na výpis (také Home, End, Page Up a Page Down), Enter nebo mezerník otevře obsah záznamů a slova čítače výpisu a F přejde na další výpis s neúspěšnou kontrolou (Shift+F na předchozí).

## Souhrn během čtení výpisů a po něm

summary-loading = Načítání…
summary-no-engine = Tento prohlížeč nemohl spustit jádro WebAssembly této stránky.
summary-none-chosen = Zatím nejsou vybrány žádné výpisy.
reading-folder = Čtení vybrané složky…
reading-files = Čtení vybraných souborů…
reading-dropped = Čtení přetažených souborů…
reading-dumps =
    { $count ->
        [one] Čtení { $count } výpisu…
        [few] Čtení { $count } výpisů…
        [many] Čtení { $count } výpisu…
       *[other] Čtení { $count } výpisů…
    }
reading-progress =
    { $count ->
        [one] Čtení { $done } z { $count } výpisu…
        [few] Čtení { $done } z { $count } výpisů…
        [many] Čtení { $done } z { $count } výpisu…
       *[other] Čtení { $done } z { $count } výpisů…
    }
reading-waiting =
    { $count ->
        [one] Čtení { $done } z { $count } výpisu… čeká se na „{ $name }“.
        [few] Čtení { $done } z { $count } výpisů… čeká se na „{ $name }“.
        [many] Čtení { $done } z { $count } výpisu… čeká se na „{ $name }“.
       *[other] Čtení { $done } z { $count } výpisů… čeká se na „{ $name }“.
    }
# $why je vysvětlení samotného prohlížeče, co se pokazilo.
reading-failed = Vybrané soubory se nepodařilo přečíst ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } výpis, nečitelné: { $unreadable }, s neúspěšnou kontrolou: { $failed }.
        [few] { $count } výpisy, nečitelné: { $unreadable }, s neúspěšnou kontrolou: { $failed }.
        [many] { $count } výpisu, nečitelné: { $unreadable }, s neúspěšnou kontrolou: { $failed }.
       *[other] { $count } výpisů, nečitelné: { $unreadable }, s neúspěšnou kontrolou: { $failed }.
    }
summary-in-subfolders =
    { $count ->
        [one] Ve složce samotné nejsou žádné výpisy: její podsložky obsahují { $count } výpis, který se nečte. Vyberte raději podsložku.
        [few] Ve složce samotné nejsou žádné výpisy: její podsložky obsahují { $count } výpisy, které se nečtou. Vyberte raději podsložku.
        [many] Ve složce samotné nejsou žádné výpisy: její podsložky obsahují { $count } výpisu, které se nečtou. Vyberte raději podsložku.
       *[other] Ve složce samotné nejsou žádné výpisy: její podsložky obsahují { $count } výpisů, které se nečtou. Vyberte raději podsložku.
    }
summary-subfolders = Ve složce samotné nejsou žádné výpisy a její podsložky se nečtou. Vyberte raději podsložku.
summary-none-read = Nebyly přečteny žádné výpisy.
summary-empty-folder = Vybraná složka neobsahuje žádné soubory.
summary-no-files = Nebyly vybrány žádné soubory.
summary-no-dumps = Mezi vybranými soubory nejsou žádné výpisy (soubory *.bin).
note-folder-unread = Složku „{ $name }“ se nepodařilo přečíst.
note-dot-files = Tento prohlížeč vynechává soubory složky, jejichž názvy začínají tečkou (např. .bin): chcete-li je přečíst, vyberte je tlačítkem „{ choose-files }“.
drop-withheld = Tento prohlížeč stránce nepředal přetažené soubory: vyberte je tlačítky výše.

## Kopírování a ukládání

copy-refused = Kopírování zde není povoleno: použijte místo toho „{ save-report }“.
copied = Zpráva zkopírována.
saved-text = Zpráva uložena jako report.txt.
saved-csv = Zpráva uložena jako report.csv.
saved-csv-early =
    { $count ->
        [one] Zpráva uložena jako report.csv dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpis má prázdnou buňku sha256. Až bude vše hotové, uložte ji znovu.
        [few] Zpráva uložena jako report.csv dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisy mají prázdnou buňku sha256. Až bude vše hotové, uložte ji znovu.
        [many] Zpráva uložena jako report.csv dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisu má prázdnou buňku sha256. Až bude vše hotové, uložte ji znovu.
       *[other] Zpráva uložena jako report.csv dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisů má prázdnou buňku sha256. Až bude vše hotové, uložte ji znovu.
    }
saving-xlsx = Zapisuje se report.xlsx…
saved-xlsx = Zpráva uložena jako report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Zpráva uložena jako report.xlsx dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpis má prázdnou buňku { column-sha256 }. Až bude vše hotové, uložte ji znovu.
        [few] Zpráva uložena jako report.xlsx dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisy mají prázdnou buňku { column-sha256 }. Až bude vše hotové, uložte ji znovu.
        [many] Zpráva uložena jako report.xlsx dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisu má prázdnou buňku { column-sha256 }. Až bude vše hotové, uložte ji znovu.
       *[other] Zpráva uložena jako report.xlsx dříve, než byly hotové všechny hodnoty SHA-256: { $count } výpisů má prázdnou buňku { column-sha256 }. Až bude vše hotové, uložte ji znovu.
    }
# $why je vysvětlení samotného prohlížeče, v jeho jazyce.
save-xlsx-failed = Tabulku se nepodařilo zapsat: { $why }

## Otisky SHA-256 výpisů, počítané po zobrazení zprávy

digests-progress =
    { $count ->
        [one] SHA-256: hotovo { $done } z { $count } výpisu…
        [few] SHA-256: hotovo { $done } z { $count } výpisů…
        [many] SHA-256: hotovo { $done } z { $count } výpisu…
       *[other] SHA-256: hotovo { $done } z { $count } výpisů…
    }
# $part je, jaká část velkého souboru s názvem $name je už přečtena (0 až 1).
digests-large =
    { $count ->
        [one] SHA-256: hotovo { $done } z { $count } výpisu; { PERCENT($part) } souboru „{ $name }“…
        [few] SHA-256: hotovo { $done } z { $count } výpisů; { PERCENT($part) } souboru „{ $name }“…
        [many] SHA-256: hotovo { $done } z { $count } výpisu; { PERCENT($part) } souboru „{ $name }“…
       *[other] SHA-256: hotovo { $done } z { $count } výpisů; { PERCENT($part) } souboru „{ $name }“…
    }
digests-failed = Hodnoty SHA-256 výpisů se nepodařilo spočítat ({ $why }).
digests-ready = Hodnoty SHA-256 všech výpisů jsou hotové.
digests-ready-but =
    { $count ->
        [one] Hodnoty SHA-256 všech výpisů jsou hotové kromě { $count } výpisu, jehož soubor se nepodařilo přečíst do konce (důvod uvádějí jeho podrobnosti).
        [few] Hodnoty SHA-256 všech výpisů jsou hotové kromě { $count } výpisů, jejichž soubory se nepodařilo přečíst do konce (důvod uvádějí podrobnosti každého z nich).
        [many] Hodnoty SHA-256 všech výpisů jsou hotové kromě { $count } výpisu, jejichž soubory se nepodařilo přečíst do konce (důvod uvádějí podrobnosti každého z nich).
       *[other] Hodnoty SHA-256 všech výpisů jsou hotové kromě { $count } výpisů, jejichž soubory se nepodařilo přečíst do konce (důvod uvádějí podrobnosti každého z nich).
    }

## Které výpisy zpráva zobrazuje a jak některý najít

show-all =
    { $count ->
        [one] Všechny ({ $count } výpis)
        [few] Všechny ({ $count } výpisy)
        [many] Všechny ({ $count } výpisu)
       *[other] Všechny ({ $count } výpisů)
    }
show-failed = { $count } s chybou
show-unread =
    { $count ->
        [one] { $count } nepřečtený
        [few] { $count } nepřečtené
        [many] { $count } nepřečteného
       *[other] { $count } nepřečtených
    }
showing =
    { $count ->
        [one] Zobrazeno { $shown } z { $count } výpisu.
        [few] Zobrazeno { $shown } z { $count } výpisů.
        [many] Zobrazeno { $shown } z { $count } výpisu.
       *[other] Zobrazeno { $shown } z { $count } výpisů.
    }
no-failed-shown = Žádný zobrazený výpis nemá neúspěšnou kontrolu.
find-none = Žádný zobrazený výpis nemá v názvu tento text.
# Nalezený výpis: jeho pořadí mezi nalezenými a jeho název.
find-found = { $at } z { $count }: { $name }
# Řádek výpisu, jak ho slyší čtečka obrazovky: název a pak to, zda kontroly
# prošly.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, kontrola selhala
            [unread] { $name }, nelze přečíst
           *[nothing] { $name }, nic ke kontrole
        }

## Podrobnosti výpisu

details-of =
    .aria-label = Podrobnosti výpisu { $name }
details-table-of =
    .aria-label = Záznamy a slovo čítače výpisu { $name }
details-column-form = Forma
details-column-bytes = Bajty
details-column-value = Hodnota
details-column-check = Kontrolní půlbajt: uložený, spočítaný
details-column-step-byte = Krokový bajt, parita
details-column-steps = Kroky
details-column-gives = Dává
details-column-result = Výsledek
details-record = Záznam { $record }
details-counter-word = Slovo čítače
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, lichá
       *[even] { $byte }, sudá
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (nedůvěryhodné)
details-passes = v pořádku
details-record-fails-checksum = chyba: kontrolní půlbajt { $stored }, hodnota dává { $computed }
details-record-fails-parity = chyba: krokový bajt { $byte } má sudou paritu
details-record-fails-both = chyba: kontrolní půlbajt { $stored }, hodnota dává { $computed }; krokový bajt { $byte } má sudou paritu
details-counter-fails = chyba: kontrolní půlbajt { $stored }, stav čítače dává { $computed }
# Titulek bajtů poškozeného záznamu v řádku bloku záznamů.
details-mark-checksum = Záznam { $record }: kontrolní půlbajt { $stored }, hodnota dává { $computed }
details-mark-parity = Záznam { $record }: krokový bajt { $byte } má sudou paritu
details-mark-both = Záznam { $record }: kontrolní půlbajt { $stored }, hodnota dává { $computed }; krokový bajt { $byte } má sudou paritu

## Věta, která shrnuje podrobnosti výpisu, řečená po částech

details-unreadable = Soubor se nepodařilo přečíst, takže nebyla zkontrolována ani jedna forma.
details-too-short = Soubor končí před bajtem { $byte }: neobsahuje blok záznamů ani slovo čítače.
# $records vyjmenovává čísla záznamů; $count udává, kolik jich je.
details-fail-checksum =
    { $count ->
        [one] Záznam { $records } nemá správný kontrolní součet.
        [few] Záznamy { $records } nemají správné kontrolní součty.
        [many] Záznamy { $records } nemají správné kontrolní součty.
       *[other] Záznamy { $records } nemají správné kontrolní součty.
    }
details-fail-parity =
    { $count ->
        [one] Záznam { $records } neprošel testem parity.
        [few] Záznamy { $records } neprošly testem parity.
        [many] Záznamy { $records } neprošly testem parity.
       *[other] Záznamy { $records } neprošly testem parity.
    }
details-fail-both =
    { $count ->
        [one] Záznam { $records } nemá správný kontrolní součet a neprošel testem parity.
        [few] Záznamy { $records } nemají správné kontrolní součty a neprošly testem parity.
        [many] Záznamy { $records } nemají správné kontrolní součty a neprošly testem parity.
       *[other] Záznamy { $records } nemají správné kontrolní součty a neprošly testem parity.
    }
details-none-pass = Žádný záznam není v pořádku, takže blok záznamů nedává žádný nájezd.
details-all-pass = Všech pět záznamů je v pořádku; každý dává { $km } km.
# $kms vyjmenovává nájezdy, které záznamy dávají.
details-all-pass-differ = Všech pět záznamů je v pořádku, ale liší se: dávají { $kms } km; zpráva bere jejich průměr, { $km } km.
details-all-pass-differ-rounded = Všech pět záznamů je v pořádku, ale liší se: dávají { $kms } km; zpráva bere jejich průměr zaokrouhlený dolů, { $km } km.
details-some-pass =
    { $count ->
        [one] Záznam { $records } je v pořádku; dává { $km } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
        [few] Záznamy { $records } jsou v pořádku; každý dává { $km } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
        [many] Záznamy { $records } jsou v pořádku; každý dává { $km } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
       *[other] Záznamy { $records } jsou v pořádku; každý dává { $km } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
    }
details-some-pass-differ =
    { $count ->
        [one] Záznam { $records } je v pořádku; dává { $kms } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
        [few] Záznamy { $records } jsou v pořádku; dávají { $kms } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
        [many] Záznamy { $records } jsou v pořádku; dávají { $kms } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
       *[other] Záznamy { $records } jsou v pořádku; dávají { $kms } km. Protože v pořádku nejsou všechny záznamy, blok záznamů nedává žádný nájezd.
    }
details-no-counter-word = Soubor končí před bajtem { $byte }, takže nemá slovo čítače.
details-counter-passes = Slovo čítače je v pořádku: { $km } km.
details-counter-fails-sentence = Slovo čítače nemá správný kontrolní součet (kontrolní půlbajt { $stored }, stav čítače dává { $computed }); tento stav čítače by odpovídal { $km } km.

## Soubor výpisu

facts-size = Velikost
facts-modified = Změněno
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } bajt
        [few] { $size } bajty
        [many] { $size } bajtu
       *[other] { $size } bajtů
    }
facts-not-known = Neznámé.
facts-digest-pending = Počítá se…
facts-digest-unread = Neznámé: soubor se nepodařilo přečíst do konce.
facts-digest-stopped = Nespočítáno: mezitím byly vybrány jiné soubory.
# Údaj na papíře: jeho popisek a hodnota.
facts-line = { $label }: { $value }

## Zpráva na papíře

paper-heading = Zpráva dumpscan
# $time je okamžik, kdy zpráva vznikla, s posunem vůči UTC.
paper-checked = Zkontrolováno { $time } programem dumpscan { $version }.
# $parts vyjmenovává počty, které následují (paper-passed a další).
paper-counts =
    { $count ->
        [one] { $count } výpis: { $parts }.
        [few] { $count } výpisy: { $parts }.
        [many] { $count } výpisu: { $parts }.
       *[other] { $count } výpisů: { $parts }.
    }
paper-passed = { $count } v pořádku
paper-failed = { $count } s neúspěšnou kontrolou
paper-unread =
    { $count ->
        [one] { $count } nečitelný
        [few] { $count } nečitelné
        [many] { $count } nečitelného
       *[other] { $count } nečitelných
    }
paper-nothing = { $count } bez čehokoli ke kontrole
paper-showing =
    { $count ->
        [one] Zobrazeno { $shown } z { $count } výpisu.
        [few] Zobrazeno { $shown } z { $count } výpisů.
        [many] Zobrazeno { $shown } z { $count } výpisu.
       *[other] Zobrazeno { $shown } z { $count } výpisů.
    }
paper-showing-failed =
    { $count ->
        [one] Zobrazeno { $shown } z { $count } výpisu: ty s neúspěšnou kontrolou.
        [few] Zobrazeno { $shown } z { $count } výpisů: ty s neúspěšnou kontrolou.
        [many] Zobrazeno { $shown } z { $count } výpisu: ty s neúspěšnou kontrolou.
       *[other] Zobrazeno { $shown } z { $count } výpisů: ty s neúspěšnou kontrolou.
    }
paper-showing-unread =
    { $count ->
        [one] Zobrazeno { $shown } z { $count } výpisu: ty nepřečtené.
        [few] Zobrazeno { $shown } z { $count } výpisů: ty nepřečtené.
        [many] Zobrazeno { $shown } z { $count } výpisu: ty nepřečtené.
       *[other] Zobrazeno { $shown } z { $count } výpisů: ty nepřečtené.
    }

## Zpráva jako sešit (report.xlsx)

# Názvy listů: nejvýše 31 znaků, žádný ze znaků : \ / ? * [ ]
sheet-report = Zpráva
sheet-about = O zprávě
# Záhlaví sloupců listu „Zpráva“, jedno na sloupec.
column-name = Název
column-record-block-km = Blok záznamů (km)
column-record-block-verdict = Výsledek bloku záznamů
column-counter-word-km = Slovo čítače (km)
column-counter-word-verdict = Výsledek slova čítače
column-record-block-bytes = Bajty bloku záznamů
column-counter-word-bytes = Bajty slova čítače
column-size = Velikost v bajtech
column-modified = Změněno
column-sha256 = SHA-256
# List „O zprávě“: jeden popisek na řádek, každý vedle své hodnoty.
about-made = Zpráva vytvořena
about-version = Vytvořeno programem
about-dumps = Výpisy
about-passed = V pořádku
about-failed = S neúspěšnou kontrolou
about-unread = Nečitelné
about-nothing = Bez čehokoli ke kontrole
about-shown = Zobrazené na stránce
about-notes = Poznámky
