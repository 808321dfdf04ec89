# La pagina di dumpscan in italiano (Italian): ogni parola che la pagina mostra di suo.
#
# Ai traduttori: ogni messaggio conserva il proprio identificativo e le proprie
# { $variabili }; il resto va formulato come serve alla lingua. Un numero
# sceglie la sua forma plurale: l’italiano ha [one], [many] (grandi numeri
# tondi: «1.000.000 di…») e [other], la variante predefinita segnata con *. Le
# righe del rapporto (il testo del programma da console) e il CSV non si
# traducono mai.

## La lingua, come la chiamano i suoi lettori

language-name = Italiano
# La direzione in cui si scrive la lingua: ltr (da sinistra a destra) o rtl.
language-direction = ltr

## Glossario: i termini del settore, come li usano i messaggi qui sotto. Usare
## sempre la stessa parola per ciascuno, nella forma che serve.

# Un dump di memoria: un file *.bin.
-glossary-dump = dump
# Uno dei cinque record del chilometraggio protetti da checksum nel blocco dei record di un dump.
-glossary-record = record
# La parola contatore protetta da checksum, la seconda forma memorizzata del chilometraggio.
-glossary-counter-word = parola contatore
# La somma con cui si controlla un record o la parola contatore.
-glossary-checksum = checksum
# Se un byte ha un numero dispari o pari di bit a 1.
-glossary-parity = parità
# Ciò che indica un dump: i chilometri percorsi.
-glossary-distance = chilometraggio

## La pagina

page-intro = Legge il chilometraggio memorizzato nei dump di memoria (file <code>*.bin</code>) e lo verifica, come fa il programma da console dumpscan. I tuoi file non lasciano mai questo computer: la pagina li legge qui e non invia nulla da nessuna parte.
language-label = Lingua
choose-heading = Scegli i dump
choose-folder = Scegli una cartella…
choose-files = Scegli i file…
folder-input =
    .aria-label = Cartella di dump
files-input =
    .aria-label = File di dump
drop-zone = oppure trascina qui file o una cartella
choose-hint = Una cartella fornisce i propri file <code>*.bin</code> (senza distinguere maiuscole e minuscole), non quelli delle sottocartelle. I dump sono elencati per nome.
report-heading = Rapporto
dumps-read =
    .aria-label = Dump letti
show-legend = Mostra
copy-report = Copia rapporto
save-report = Salva rapporto
save-csv = Salva come CSV
save-xlsx = Salva come foglio di calcolo
find-label = Cerca un dump per nome
report-hint = Il tasto Tab si ferma una sola volta sul rapporto: le frecce su e giù passano da un dump all’altro (anche Home, Fine, Pag su e Pag giù), Invio o Spazio apre il contenuto dei record e della parola contatore di un dump, e F va al dump successivo con un controllo non superato (Maiusc+F a quello precedente).

## Il riepilogo, mentre i dump vengono letti e dopo

summary-loading = Caricamento…
summary-no-engine = Questo browser non è riuscito ad avviare il motore WebAssembly della pagina.
summary-none-chosen = Nessun dump ancora scelto.
reading-folder = Lettura della cartella scelta…
reading-files = Lettura dei file scelti…
reading-dropped = Lettura dei file trascinati…
reading-dumps =
    { $count ->
        [one] Lettura di { $count } dump…
        [many] Lettura di { $count } di dump…
       *[other] Lettura di { $count } dump…
    }
reading-progress =
    { $count ->
        [one] Lettura del dump: { $done } su { $count }…
        [many] Lettura dei dump: { $done } su { $count }…
       *[other] Lettura dei dump: { $done } su { $count }…
    }
reading-waiting =
    { $count ->
        [one] Lettura del dump: { $done } su { $count }… in attesa di «{ $name }».
        [many] Lettura dei dump: { $done } su { $count }… in attesa di «{ $name }».
       *[other] Lettura dei dump: { $done } su { $count }… in attesa di «{ $name }».
    }
# $why è la spiegazione del browser stesso su che cosa è andato storto.
reading-failed = Impossibile leggere i file scelti ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } dump, { $unreadable } con errore di lettura, { $failed } con un controllo non superato.
        [many] { $count } di dump, { $unreadable } con errore di lettura, { $failed } con un controllo non superato.
       *[other] { $count } dump, { $unreadable } con errore di lettura, { $failed } con un controllo non superato.
    }
summary-in-subfolders =
    { $count ->
        [one] Nessun dump nella cartella stessa: le sue sottocartelle contengono { $count } dump, che non viene letto. Scegli invece la sottocartella.
        [many] Nessun dump nella cartella stessa: le sue sottocartelle contengono { $count } di dump, che non vengono letti. Scegli invece la sottocartella.
       *[other] Nessun dump nella cartella stessa: le sue sottocartelle contengono { $count } dump, che non vengono letti. Scegli invece la sottocartella.
    }
summary-subfolders = Nessun dump nella cartella stessa, e le sue sottocartelle non vengono lette. Scegli invece la sottocartella.
summary-none-read = Non è stato letto nessun dump.
summary-empty-folder = La cartella scelta non contiene file.
summary-no-files = Non è stato scelto nessun file.
summary-no-dumps = Nessun dump (file *.bin) tra i file scelti.
note-folder-unread = Impossibile leggere la cartella «{ $name }».
note-dot-files = Questo browser tralascia i file di una cartella il cui nome inizia con un punto (come .bin): per leggerli, sceglili con «{ choose-files }».
drop-withheld = Questo browser non ha passato alla pagina i file trascinati: sceglili con i pulsanti qui sopra.

## Copiare e salvare

copy-refused = Qui non è consentito copiare: usa invece «{ save-report }».
copied = Rapporto copiato.
saved-text = Rapporto salvato come report.txt.
saved-csv = Rapporto salvato come report.csv.
saved-csv-early =
    { $count ->
        [one] Rapporto salvato come report.csv prima che tutti gli SHA-256 fossero pronti: { $count } dump ha la cella sha256 vuota. Salvalo di nuovo quando saranno tutti pronti.
        [many] Rapporto salvato come report.csv prima che tutti gli SHA-256 fossero pronti: { $count } di dump hanno la cella sha256 vuota. Salvalo di nuovo quando saranno tutti pronti.
       *[other] Rapporto salvato come report.csv prima che tutti gli SHA-256 fossero pronti: { $count } dump hanno la cella sha256 vuota. Salvalo di nuovo quando saranno tutti pronti.
    }
saving-xlsx = Scrittura di report.xlsx…
saved-xlsx = Rapporto salvato come report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Rapporto salvato come report.xlsx prima che tutti gli SHA-256 fossero pronti: { $count } dump ha la cella { column-sha256 } vuota. Salvalo di nuovo quando saranno tutti pronti.
        [many] Rapporto salvato come report.xlsx prima che tutti gli SHA-256 fossero pronti: { $count } di dump hanno la cella { column-sha256 } vuota. Salvalo di nuovo quando saranno tutti pronti.
       *[other] Rapporto salvato come report.xlsx prima che tutti gli SHA-256 fossero pronti: { $count } dump hanno la cella { column-sha256 } vuota. Salvalo di nuovo quando saranno tutti pronti.
    }
# $why è la spiegazione del browser stesso, nella sua lingua.
save-xlsx-failed = Impossibile scrivere il foglio di calcolo: { $why }

## Le impronte SHA-256 dei dump, calcolate una volta mostrato il rapporto

digests-progress =
    { $count ->
        [one] SHA-256 del dump: { $done } su { $count }…
        [many] SHA-256 dei dump: { $done } su { $count }…
       *[other] SHA-256 dei dump: { $done } su { $count }…
    }
# $part è quanto è già stato letto del file grande di nome $name (da 0 a 1).
digests-large =
    { $count ->
        [one] SHA-256 del dump: { $done } su { $count }; { PERCENT($part) } di «{ $name }»…
        [many] SHA-256 dei dump: { $done } su { $count }; { PERCENT($part) } di «{ $name }»…
       *[other] SHA-256 dei dump: { $done } su { $count }; { PERCENT($part) } di «{ $name }»…
    }
digests-failed = Impossibile calcolare lo SHA-256 dei dump ({ $why }).
digests-ready = Lo SHA-256 di ogni dump è pronto.
digests-ready-but =
    { $count ->
        [one] Lo SHA-256 di ogni dump è pronto, tranne quello di { $count } dump il cui file non si è potuto leggere fino in fondo (i suoi dettagli spiegano perché).
        [many] Lo SHA-256 di ogni dump è pronto, tranne quelli di { $count } di dump i cui file non si sono potuti leggere fino in fondo (i dettagli di ciascuno spiegano perché).
       *[other] Lo SHA-256 di ogni dump è pronto, tranne quelli di { $count } dump i cui file non si sono potuti leggere fino in fondo (i dettagli di ciascuno spiegano perché).
    }

## Quali dump mostra il rapporto, e come trovarne uno

show-all =
    { $count ->
        [one] Tutti i dump ({ $count })
        [many] Tutti i dump ({ $count })
       *[other] Tutti i dump ({ $count })
    }
show-failed =
    { $count ->
        [one] { $count } non superato
        [many] { $count } non superati
       *[other] { $count } non superati
    }
show-unread =
    { $count ->
        [one] { $count } non letto
        [many] { $count } non letti
       *[other] { $count } non letti
    }
showing =
    { $count ->
        [one] Dump mostrato: { $shown } su { $count }.
        [many] Dump mostrati: { $shown } su { $count }.
       *[other] Dump mostrati: { $shown } su { $count }.
    }
no-failed-shown = Nessun dump mostrato ha un controllo non superato.
find-none = Nessun dump mostrato ha questo testo nel nome.
# Il dump trovato: la sua posizione tra quelli trovati, e il suo nome.
find-found = { $at } di { $count }: { $name }
# La riga di un dump come la sente un lettore di schermo: il nome, poi se i
# controlli sono stati superati.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, un controllo non superato
            [unread] { $name }, illeggibile
           *[nothing] { $name }, niente da controllare
        }

## I dettagli di un dump

details-of =
    .aria-label = Dettagli di { $name }
details-table-of =
    .aria-label = Record e parola contatore di { $name }
details-column-form = Forma
details-column-bytes = Byte
details-column-value = Valore
details-column-check = Nibble di controllo: memorizzato, calcolato
details-column-step-byte = Byte di passo, parità
details-column-steps = Passi
details-column-gives = Dà
details-column-result = Esito
details-record = Record { $record }
details-counter-word = Parola contatore
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, dispari
       *[even] { $byte }, pari
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (non affidabile)
details-passes = superato
details-record-fails-checksum = non superato: nibble di controllo { $stored }, il valore dà { $computed }
details-record-fails-parity = non superato: il byte di passo { $byte } ha parità pari
details-record-fails-both = non superato: nibble di controllo { $stored }, il valore dà { $computed }; il byte di passo { $byte } ha parità pari
details-counter-fails = non superato: nibble di controllo { $stored }, il conteggio dà { $computed }
# Il titolo dei byte di un record danneggiato nella riga del blocco dei record.
details-mark-checksum = Record { $record }: nibble di controllo { $stored }, il valore dà { $computed }
details-mark-parity = Record { $record }: il byte di passo { $byte } ha parità pari
details-mark-both = Record { $record }: nibble di controllo { $stored }, il valore dà { $computed }; il byte di passo { $byte } ha parità pari

## La frase che riassume i dettagli di un dump, detta a pezzi

details-unreadable = Impossibile leggere il file, quindi nessuna delle due forme è stata controllata.
details-too-short = Il file finisce prima del byte { $byte }: non contiene né il blocco dei record né la parola contatore.
# $records elenca i numeri dei record; $count dice quanti sono.
details-fail-checksum =
    { $count ->
        [one] Il record { $records } non supera il proprio checksum.
        [many] I record { $records } non superano i propri checksum.
       *[other] I record { $records } non superano i propri checksum.
    }
details-fail-parity =
    { $count ->
        [one] Il record { $records } non supera il test di parità.
        [many] I record { $records } non superano il test di parità.
       *[other] I record { $records } non superano il test di parità.
    }
details-fail-both =
    { $count ->
        [one] Il record { $records } non supera né il proprio checksum né il test di parità.
        [many] I record { $records } non superano né i propri checksum né il test di parità.
       *[other] I record { $records } non superano né i propri checksum né il test di parità.
    }
details-none-pass = Nessun record supera i controlli, quindi il blocco dei record non dà alcun chilometraggio.
details-all-pass = Tutti e cinque i record superano i controlli; ognuno dà { $km } km.
# $kms elenca i chilometraggi dati dai record.
details-all-pass-differ = Tutti e cinque i record superano i controlli ma differiscono: danno { $kms } km; il rapporto prende la loro media, { $km } km.
details-all-pass-differ-rounded = Tutti e cinque i record superano i controlli ma differiscono: danno { $kms } km; il rapporto prende la loro media arrotondata per difetto, { $km } km.
details-some-pass =
    { $count ->
        [one] Il record { $records } supera i controlli; dà { $km } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
        [many] I record { $records } superano i controlli; ognuno dà { $km } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
       *[other] I record { $records } superano i controlli; ognuno dà { $km } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
    }
details-some-pass-differ =
    { $count ->
        [one] Il record { $records } supera i controlli; dà { $kms } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
        [many] I record { $records } superano i controlli; danno { $kms } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
       *[other] I record { $records } superano i controlli; danno { $kms } km. Poiché non tutti i record superano i controlli, il blocco dei record non dà alcun chilometraggio.
    }
details-no-counter-word = Il file finisce prima del byte { $byte }, quindi non ha la parola contatore.
details-counter-passes = La parola contatore supera il controllo: { $km } km.
details-counter-fails-sentence = La parola contatore non supera il proprio checksum (nibble di controllo { $stored }, il conteggio dà { $computed }); il suo conteggio corrisponderebbe a { $km } km.

## Il file di un dump

facts-size = Dimensione
facts-modified = Modificato
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } byte
        [many] { $size } di byte
       *[other] { $size } byte
    }
facts-not-known = Sconosciuto.
facts-digest-pending = Calcolo in corso…
facts-digest-unread = Sconosciuto: non è stato possibile leggere il file fino in fondo.
facts-digest-stopped = Non calcolato: nel frattempo sono stati scelti altri file.
# Un dato su carta: la sua etichetta e il suo valore.
facts-line = { $label }: { $value }

## Il rapporto su carta

paper-heading = Rapporto di dumpscan
# $time è quando è stato fatto il rapporto, con la sua differenza da UTC.
paper-checked = Controllato il { $time } con dumpscan { $version }.
# $parts elenca i conteggi che seguono (paper-passed e gli altri).
paper-counts =
    { $count ->
        [one] { $count } dump: { $parts }.
        [many] { $count } di dump: { $parts }.
       *[other] { $count } dump: { $parts }.
    }
paper-passed =
    { $count ->
        [one] { $count } superato
        [many] { $count } superati
       *[other] { $count } superati
    }
paper-failed = { $count } con un controllo non superato
paper-unread = { $count } con errore di lettura
paper-nothing = { $count } senza nulla da controllare
paper-showing =
    { $count ->
        [one] Dump mostrato: { $shown } su { $count }.
        [many] Dump mostrati: { $shown } su { $count }.
       *[other] Dump mostrati: { $shown } su { $count }.
    }
paper-showing-failed =
    { $count ->
        [one] Dump mostrato: { $shown } su { $count }, quello con un controllo non superato.
        [many] Dump mostrati: { $shown } su { $count }, quelli con un controllo non superato.
       *[other] Dump mostrati: { $shown } su { $count }, quelli con un controllo non superato.
    }
paper-showing-unread =
    { $count ->
        [one] Dump mostrato: { $shown } su { $count }, quello non letto.
        [many] Dump mostrati: { $shown } su { $count }, quelli non letti.
       *[other] Dump mostrati: { $shown } su { $count }, quelli non letti.
    }

## Il rapporto come cartella di lavoro (report.xlsx)

# I nomi dei fogli: al massimo 31 caratteri, nessuno tra : \ / ? * [ ]
sheet-report = Rapporto
sheet-about = Informazioni sul rapporto
# Le intestazioni delle colonne del foglio «Rapporto», una per colonna.
column-name = Nome
column-record-block-km = Blocco dei record (km)
column-record-block-verdict = Esito del blocco dei record
column-counter-word-km = Parola contatore (km)
column-counter-word-verdict = Esito della parola contatore
column-record-block-bytes = Byte del blocco dei record
column-counter-word-bytes = Byte della parola contatore
column-size = Dimensione in byte
column-modified = Modificato
column-sha256 = SHA-256
# Il foglio «Informazioni sul rapporto»: un’etichetta per riga, ciascuna accanto al suo valore.
about-made = Rapporto creato
about-version = Creato con
about-dumps = Dump
about-passed = Superati
about-failed = Con un controllo non superato
about-unread = Con errore di lettura
about-nothing = Senza nulla da controllare
about-shown = Mostrati nella pagina
about-notes = Note
