# dumpscan's page in English: every word the page shows of its own.
#
# To translators: this file is the model for every language's file. Keep
# each message's id and its { $placeholders } as they are, and word the
# rest as your language needs. A count selects its plural form: give a
# variant for each plural category your language has ([zero], [one],
# [two], [few], [many], [other]; Fluent picks one with the browser's own
# plural rules), the default one marked with *. The report's own lines
# (the console program's text) and the CSV are never translated.

## The language, as its readers name it

language-name = English
# The direction the language is written in: ltr (left to right) or rtl.
language-direction = ltr

## Glossary: the field's words, as the messages below use them. Use the same
## word for each throughout, in the forms your language needs.

# A memory dump: one *.bin file.
-glossary-dump = dump
# One of the five checksummed mileage records in a dump's record block.
-glossary-record = record
# The checksummed counter word, the distance's second stored form.
-glossary-counter-word = counter word
# The sum a record or the counter word is checked with.
-glossary-checksum = checksum
# Whether a byte holds an odd or an even number of set bits.
-glossary-parity = parity
# What a dump's reading is: kilometres driven.
-glossary-distance = distance

## The page

page-intro = Reads the distance stored in memory dumps (<code>*.bin</code> files) and checks it, as the dumpscan console program does. Your files never leave this computer: the page reads them here and sends nothing anywhere.
language-label = Language
choose-heading = Choose dumps
choose-folder = Choose a folder…
choose-files = Choose files…
folder-input =
    .aria-label = Folder of dumps
files-input =
    .aria-label = Dump files
drop-zone = or drop files or a folder here
choose-hint = A folder gives its own <code>*.bin</code> files (letter case ignored), not those of its sub-folders. Dumps are listed by name.
report-heading = Report
dumps-read =
    .aria-label = Dumps read
show-legend = Show
copy-report = Copy report
save-report = Save report
save-csv = Save as CSV
save-xlsx = Save as spreadsheet
find-label = Find a dump by name
report-hint = The report is one stop for the Tab key: Up and Down move from dump to dump (Home, End, Page Up and Page Down too), Enter or Space opens what a dump’s records and counter word hold, and F goes to the next dump with a failed check (Shift+F the one before).

## The summary, while the dumps are read and once they are

summary-loading = Loading…
summary-no-engine = This browser could not start the page’s WebAssembly engine.
summary-none-chosen = No dumps chosen yet.
reading-folder = Reading the chosen folder…
reading-files = Reading the chosen files…
reading-dropped = Reading the dropped files…
reading-dumps =
    { $count ->
        [one] Reading { $count } dump…
       *[other] Reading { $count } dumps…
    }
reading-progress =
    { $count ->
        [one] Reading { $done } of { $count } dump…
       *[other] Reading { $done } of { $count } dumps…
    }
reading-waiting =
    { $count ->
        [one] Reading { $done } of { $count } dump… waiting for “{ $name }”.
       *[other] Reading { $done } of { $count } dumps… waiting for “{ $name }”.
    }
# $why is the browser's own account of what went wrong.
reading-failed = The chosen files could not be read ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } dump, { $unreadable } could not be read, { $failed } with a failed check.
       *[other] { $count } dumps, { $unreadable } could not be read, { $failed } with a failed check.
    }
summary-in-subfolders =
    { $count ->
        [one] No dumps in the folder itself: its sub-folders hold { $count } dump, which is not read. Choose the sub-folder instead.
       *[other] No dumps in the folder itself: its sub-folders hold { $count } dumps, which are not read. Choose the sub-folder instead.
    }
summary-subfolders = No dumps in the folder itself, and its sub-folders are not read. Choose the sub-folder instead.
summary-none-read = No dumps were read.
summary-empty-folder = The chosen folder has no files.
summary-no-files = No files were chosen.
summary-no-dumps = No dumps (*.bin files) among the chosen files.
note-folder-unread = The folder “{ $name }” could not be read.
note-dot-files = This browser leaves out a folder’s files whose names start with a dot (such as .bin): to read those, choose them with “{ choose-files }”.
drop-withheld = This browser did not give the page the dropped files: choose them with the buttons above.

## Copying and saving

copy-refused = Copying is not allowed here: use { save-report } instead.
copied = Report copied.
saved-text = Report saved as report.txt.
saved-csv = Report saved as report.csv.
saved-csv-early =
    { $count ->
        [one] Report saved as report.csv before every SHA-256 was ready: { $count } dump has an empty sha256 cell. Save it again when all are ready.
       *[other] Report saved as report.csv before every SHA-256 was ready: { $count } dumps have an empty sha256 cell. Save it again when all are ready.
    }
saving-xlsx = Writing report.xlsx…
saved-xlsx = Report saved as report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Report saved as report.xlsx before every SHA-256 was ready: { $count } dump has an empty { column-sha256 } cell. Save it again when all are ready.
       *[other] Report saved as report.xlsx before every SHA-256 was ready: { $count } dumps have an empty { column-sha256 } cell. Save it again when all are ready.
    }
# $why is the browser's own words, in its language.
save-xlsx-failed = The spreadsheet could not be written: { $why }

## The dumps' SHA-256 digests, worked out once the report is shown

digests-progress =
    { $count ->
        [one] SHA-256: { $done } of { $count } dump done…
       *[other] SHA-256: { $done } of { $count } dumps done…
    }
# $part is how much of the large file named $name has been read (0 to 1);
# PERCENT writes it as a percentage the language's way.
digests-large =
    { $count ->
        [one] SHA-256: { $done } of { $count } dump done; { PERCENT($part) } of “{ $name }”…
       *[other] SHA-256: { $done } of { $count } dumps done; { PERCENT($part) } of “{ $name }”…
    }
digests-failed = The dumps’ SHA-256 could not be worked out ({ $why }).
digests-ready = Every dump’s SHA-256 is ready.
digests-ready-but =
    { $count ->
        [one] Every dump’s SHA-256 is ready but for { $count } dump whose file could not be read to its end (its details say why).
       *[other] Every dump’s SHA-256 is ready but for { $count } dumps whose file could not be read to its end (each one’s details say why).
    }

## Which dumps the report shows, and finding one

show-all =
    { $count ->
        [one] All { $count } dump
       *[other] All { $count } dumps
    }
show-failed = { $count } with a failed check
show-unread = { $count } not read
showing =
    { $count ->
        [one] Showing { $shown } of { $count } dump.
       *[other] Showing { $shown } of { $count } dumps.
    }
no-failed-shown = No dump shown has a failed check.
find-none = No dump shown has that in its name.
# The dump found: its place among those found, and its name.
find-found = { $at } of { $count }: { $name }
# A dump's row as a screen reader hears it: its name, then whether its
# checks passed.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, a check failed
            [unread] { $name }, could not be read
           *[nothing] { $name }, nothing to check
        }

## A dump's details

details-of =
    .aria-label = Details of { $name }
details-table-of =
    .aria-label = Records and counter word of { $name }
details-column-form = Form
details-column-bytes = Bytes
details-column-value = Value
details-column-check = Check nibble: stored, computed
details-column-step-byte = Step byte, parity
details-column-steps = Steps
details-column-gives = Gives
details-column-result = Result
details-record = Record { $record }
details-counter-word = Counter word
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, odd
       *[even] { $byte }, even
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (untrusted)
details-passes = passes
details-record-fails-checksum = fails: check nibble { $stored }, its value gives { $computed }
details-record-fails-parity = fails: step byte { $byte } has even parity
details-record-fails-both = fails: check nibble { $stored }, its value gives { $computed }; step byte { $byte } has even parity
details-counter-fails = fails: check nibble { $stored }, its count gives { $computed }
# The title of a damaged record's bytes in the record block's line.
details-mark-checksum = Record { $record }: check nibble { $stored }, its value gives { $computed }
details-mark-parity = Record { $record }: step byte { $byte } has even parity
details-mark-both = Record { $record }: check nibble { $stored }, its value gives { $computed }; step byte { $byte } has even parity

## The sentence that sums a dump's details up, said in parts

details-unreadable = The file could not be read, so neither form was checked.
details-too-short = The file ends before byte { $byte }: it holds neither the record block nor the counter word.
# $records lists the records' numbers; $count is how many there are.
details-fail-checksum =
    { $count ->
        [one] Record { $records } fails its checksum.
       *[other] Records { $records } fail their checksums.
    }
details-fail-parity =
    { $count ->
        [one] Record { $records } fails its parity test.
       *[other] Records { $records } fail their parity tests.
    }
details-fail-both =
    { $count ->
        [one] Record { $records } fails both its checksum and its parity test.
       *[other] Records { $records } fail both their checksums and their parity tests.
    }
details-none-pass = No record passes, so the record block gives no distance.
details-all-pass = All five records pass; each gives { $km } km.
# $kms lists the distances the records give.
details-all-pass-differ = All five records pass but differ: they give { $kms } km; the report takes their average, { $km } km.
details-all-pass-differ-rounded = All five records pass but differ: they give { $kms } km; the report takes their average, rounded down, { $km } km.
details-some-pass =
    { $count ->
        [one] Record { $records } passes; it gives { $km } km. Since not every record passes, the record block gives no distance.
       *[other] Records { $records } pass; each gives { $km } km. Since not every record passes, the record block gives no distance.
    }
details-some-pass-differ =
    { $count ->
        [one] Record { $records } passes; it gives { $kms } km. Since not every record passes, the record block gives no distance.
       *[other] Records { $records } pass; they give { $kms } km. Since not every record passes, the record block gives no distance.
    }
details-no-counter-word = The file ends before byte { $byte }, so it has no counter word.
details-counter-passes = The counter word passes: { $km } km.
details-counter-fails-sentence = The counter word fails its checksum (check nibble { $stored }, its count gives { $computed }); its count would stand for { $km } km.

## A dump's file

facts-size = Size
facts-modified = Modified
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } byte
       *[other] { $size } bytes
    }
facts-not-known = Not known.
facts-digest-pending = Being computed…
facts-digest-unread = Not known: the file could not be read to its end.
facts-digest-stopped = Not computed: other files were chosen first.
# A fact on paper: its label and its value.
facts-line = { $label }: { $value }

## The report on paper

paper-heading = dumpscan report
# $time is when the report was made, with its offset from UTC.
paper-checked = Checked { $time } with dumpscan { $version }.
# $parts lists the counts that follow (paper-passed and the others).
paper-counts =
    { $count ->
        [one] { $count } dump: { $parts }.
       *[other] { $count } dumps: { $parts }.
    }
paper-passed = { $count } passed
paper-failed = { $count } with a failed check
paper-unread = { $count } could not be read
paper-nothing = { $count } with nothing to check
paper-showing =
    { $count ->
        [one] Showing { $shown } of { $count } dump.
       *[other] Showing { $shown } of { $count } dumps.
    }
paper-showing-failed =
    { $count ->
        [one] Showing { $shown } of { $count } dump: those with a failed check.
       *[other] Showing { $shown } of { $count } dumps: those with a failed check.
    }
paper-showing-unread =
    { $count ->
        [one] Showing { $shown } of { $count } dump: those not read.
       *[other] Showing { $shown } of { $count } dumps: those not read.
    }

## The report as a workbook (report.xlsx)

# The sheets' names: at most 31 characters, none of : \ / ? * [ ]
sheet-report = Report
sheet-about = About
# The Report sheet's column headers, one a column.
column-name = Name
column-record-block-km = Record block km
column-record-block-verdict = Record block verdict
column-counter-word-km = Counter word km
column-counter-word-verdict = Counter word verdict
column-record-block-bytes = Record block bytes
column-counter-word-bytes = Counter word bytes
column-size = Size in bytes
column-modified = Modified
column-sha256 = SHA-256
# The About sheet: a label a row, each beside its value.
about-made = Report made
about-version = Made by
about-dumps = Dumps
about-passed = Passed
about-failed = With a failed check
about-unread = Could not be read
about-nothing = With nothing to check
about-shown = Shown on the page
about-notes = Notes
