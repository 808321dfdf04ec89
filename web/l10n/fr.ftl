# La page de dumpscan en français (French) : chaque mot que la page affiche d’elle-même.
#
# Aux traducteurs : chaque message garde son identifiant et ses { $variables } ;
# le reste se formule comme la langue le demande. Un nombre choisit sa forme
# plurielle : le français a [one], [many] (grands nombres ronds : « 1 000 000 de … »)
# et [other], la variante par défaut marquée d’un *. Les lignes du rapport
# (le texte du programme en ligne de commande) et le CSV ne se traduisent jamais.

## La langue, telle que ses lecteurs la nomment

language-name = Français
# Le sens d’écriture de la langue : ltr (de gauche à droite) ou rtl.
language-direction = ltr

## Glossaire : les termes du domaine, tels que les messages ci-dessous les emploient.
## Employer toujours le même mot pour chacun, sous la forme voulue.

# Une image de la mémoire : un fichier *.bin.
-glossary-dump = dump
# L’un des cinq enregistrements kilométriques protégés par somme de contrôle dans le bloc d’enregistrements d’un dump.
-glossary-record = enregistrement
# Le mot compteur protégé par somme de contrôle, seconde forme enregistrée du kilométrage.
-glossary-counter-word = mot compteur
# La somme qui sert à vérifier un enregistrement ou le mot compteur.
-glossary-checksum = somme de contrôle
# Le fait qu’un octet ait un nombre impair ou pair de bits à 1.
-glossary-parity = parité
# Ce qu’indique un dump : les kilomètres parcourus.
-glossary-distance = kilométrage

## La page

page-intro = Lit le kilométrage enregistré dans des dumps mémoire (fichiers <code>*.bin</code>) et le vérifie, comme le programme en ligne de commande dumpscan. Vos fichiers ne quittent jamais cet ordinateur : la page les lit ici et n’envoie rien nulle part.
language-label = Langue
choose-heading = Choisir des dumps
choose-folder = Choisir un dossier…
choose-files = Choisir des fichiers…
folder-input =
    .aria-label = Dossier de dumps
files-input =
    .aria-label = Fichiers de dumps
drop-zone = ou déposez ici des fichiers ou un dossier
choose-hint = Un dossier fournit ses propres fichiers <code>*.bin</code> (sans tenir compte de la casse), pas ceux de ses sous-dossiers. Les dumps sont classés par nom.
report-heading = Rapport
dumps-read =
    .aria-label = Dumps lus
show-legend = Afficher
copy-report = Copier le rapport
save-report = Enregistrer le rapport
save-csv = Enregistrer en CSV
save-xlsx = Enregistrer en feuille de calcul
find-label = Chercher un dump par nom
report-hint = La touche Tab ne s’arrête qu’une fois sur le rapport : les flèches Haut et Bas passent d’un dump à l’autre (Origine, Fin, Page précédente et Page suivante aussi), Entrée ou Espace ouvre le contenu des enregistrements et du mot compteur d’un dump, et F va au dump suivant dont une vérification a échoué (Maj+F au précédent).

## Le résumé, pendant la lecture des dumps et après

summary-loading = Chargement…
summary-no-engine = Ce navigateur n’a pas pu démarrer le moteur WebAssembly de la page.
summary-none-chosen = Aucun dump choisi pour l’instant.
reading-folder = Lecture du dossier choisi…
reading-files = Lecture des fichiers choisis…
reading-dropped = Lecture des fichiers déposés…
reading-dumps =
    { $count ->
        [one] Lecture de { $count } dump…
        [many] Lecture de { $count } de dumps…
       *[other] Lecture de { $count } dumps…
    }
reading-progress =
    { $count ->
        [one] Lecture du dump : { $done } sur { $count }…
        [many] Lecture des dumps : { $done } sur { $count }…
       *[other] Lecture des dumps : { $done } sur { $count }…
    }
reading-waiting =
    { $count ->
        [one] Lecture du dump : { $done } sur { $count }… en attente de « { $name } ».
        [many] Lecture des dumps : { $done } sur { $count }… en attente de « { $name } ».
       *[other] Lecture des dumps : { $done } sur { $count }… en attente de « { $name } ».
    }
# $why est l’explication du navigateur lui-même sur ce qui n’a pas marché.
reading-failed = Les fichiers choisis n’ont pas pu être lus ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } dump, { $unreadable } en erreur de lecture, { $failed } avec une vérification en échec.
        [many] { $count } de dumps, { $unreadable } en erreur de lecture, { $failed } avec une vérification en échec.
       *[other] { $count } dumps, { $unreadable } en erreur de lecture, { $failed } avec une vérification en échec.
    }
summary-in-subfolders =
    { $count ->
        [one] Aucun dump dans le dossier lui-même : ses sous-dossiers contiennent { $count } dump, qui n’est pas lu. Choisissez plutôt le sous-dossier.
        [many] Aucun dump dans le dossier lui-même : ses sous-dossiers contiennent { $count } de dumps, qui ne sont pas lus. Choisissez plutôt le sous-dossier.
       *[other] Aucun dump dans le dossier lui-même : ses sous-dossiers contiennent { $count } dumps, qui ne sont pas lus. Choisissez plutôt le sous-dossier.
    }
summary-subfolders = Aucun dump dans le dossier lui-même, et ses sous-dossiers ne sont pas lus. Choisissez plutôt le sous-dossier.
summary-none-read = Aucun dump n’a été lu.
summary-empty-folder = Le dossier choisi ne contient aucun fichier.
summary-no-files = Aucun fichier n’a été choisi.
summary-no-dumps = Aucun dump (fichier *.bin) parmi les fichiers choisis.
note-folder-unread = Le dossier « { $name } » n’a pas pu être lu.
note-dot-files = Ce navigateur omet les fichiers d’un dossier dont le nom commence par un point (comme .bin) : pour les lire, choisissez-les avec « { choose-files } ».
drop-withheld = Ce navigateur n’a pas transmis à la page les fichiers déposés : choisissez-les avec les boutons ci-dessus.

## Copie et enregistrement

copy-refused = La copie n’est pas autorisée ici : utilisez plutôt « { save-report } ».
copied = Rapport copié.
saved-text = Rapport enregistré sous report.txt.
saved-csv = Rapport enregistré sous report.csv.
saved-csv-early =
    { $count ->
        [one] Rapport enregistré sous report.csv avant que tous les SHA-256 soient prêts : { $count } dump a une cellule sha256 vide. Enregistrez-le de nouveau quand tout sera prêt.
        [many] Rapport enregistré sous report.csv avant que tous les SHA-256 soient prêts : { $count } de dumps ont une cellule sha256 vide. Enregistrez-le de nouveau quand tout sera prêt.
       *[other] Rapport enregistré sous report.csv avant que tous les SHA-256 soient prêts : { $count } dumps ont une cellule sha256 vide. Enregistrez-le de nouveau quand tout sera prêt.
    }
saving-xlsx = Écriture de report.xlsx…
saved-xlsx = Rapport enregistré sous report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Rapport enregistré sous report.xlsx avant que tous les SHA-256 soient prêts : { $count } dump a une cellule { column-sha256 } vide. Enregistrez-le de nouveau quand tout sera prêt.
        [many] Rapport enregistré sous report.xlsx avant que tous les SHA-256 soient prêts : { $count } de dumps ont une cellule { column-sha256 } vide. Enregistrez-le de nouveau quand tout sera prêt.
       *[other] Rapport enregistré sous report.xlsx avant que tous les SHA-256 soient prêts : { $count } dumps ont une cellule { column-sha256 } vide. Enregistrez-le de nouveau quand tout sera prêt.
    }
# $why est l’explication du navigateur lui-même, dans sa langue.
save-xlsx-failed = La feuille de calcul n’a pas pu être écrite : { $why }

## Les empreintes SHA-256 des dumps, calculées une fois le rapport affiché

digests-progress =
    { $count ->
        [one] SHA-256 du dump : { $done } sur { $count }…
        [many] SHA-256 des dumps : { $done } sur { $count }…
       *[other] SHA-256 des dumps : { $done } sur { $count }…
    }
# $part est la part déjà lue du gros fichier nommé $name (de 0 à 1).
digests-large =
    { $count ->
        [one] SHA-256 du dump : { $done } sur { $count } ; { PERCENT($part) } de « { $name } »…
        [many] SHA-256 des dumps : { $done } sur { $count } ; { PERCENT($part) } de « { $name } »…
       *[other] SHA-256 des dumps : { $done } sur { $count } ; { PERCENT($part) } de « { $name } »…
    }
digests-failed = Le SHA-256 des dumps n’a pas pu être calculé ({ $why }).
digests-ready = Le SHA-256 de chaque dump est prêt.
digests-ready-but =
    { $count ->
        [one] Le SHA-256 de chaque dump est prêt, sauf pour { $count } dump dont le fichier n’a pas pu être lu jusqu’au bout (ses détails disent pourquoi).
        [many] Le SHA-256 de chaque dump est prêt, sauf pour { $count } de dumps dont le fichier n’a pas pu être lu jusqu’au bout (les détails de chacun disent pourquoi).
       *[other] Le SHA-256 de chaque dump est prêt, sauf pour { $count } dumps dont le fichier n’a pas pu être lu jusqu’au bout (les détails de chacun disent pourquoi).
    }

## Les dumps que montre le rapport, et la recherche d’un dump

show-all =
    { $count ->
        [one] Tous ({ $count } dump)
        [many] Les { $count } de dumps
       *[other] Les { $count } dumps
    }
show-failed = { $count } en échec
show-unread =
    { $count ->
        [one] { $count } non lu
        [many] { $count } non lus
       *[other] { $count } non lus
    }
showing =
    { $count ->
        [one] Dump affiché : { $shown } sur { $count }.
        [many] Dumps affichés : { $shown } sur { $count }.
       *[other] Dumps affichés : { $shown } sur { $count }.
    }
no-failed-shown = Aucun dump affiché n’a de vérification en échec.
find-none = Aucun dump affiché ne contient cela dans son nom.
# Le dump trouvé : sa place parmi ceux trouvés, et son nom.
find-found = { $at } sur { $count } : { $name }
# La ligne d’un dump telle qu’un lecteur d’écran l’entend : son nom, puis si
# ses vérifications ont réussi.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, une vérification a échoué
            [unread] { $name }, illisible
           *[nothing] { $name }, rien à vérifier
        }

## Les détails d’un dump

details-of =
    .aria-label = Détails de { $name }
details-table-of =
    .aria-label = Enregistrements et mot compteur de { $name }
details-column-form = Forme
details-column-bytes = Octets
details-column-value = Valeur
details-column-check = Quartet de contrôle : stocké, calculé
details-column-step-byte = Octet de pas, parité
details-column-steps = Pas
details-column-gives = Donne
details-column-result = Résultat
details-record = Enregistrement { $record }
details-counter-word = Mot compteur
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, impaire
       *[even] { $byte }, paire
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (non fiable)
details-passes = réussi
details-record-fails-checksum = échec : quartet de contrôle { $stored }, la valeur donne { $computed }
details-record-fails-parity = échec : l’octet de pas { $byte } a une parité paire
details-record-fails-both = échec : quartet de contrôle { $stored }, la valeur donne { $computed } ; l’octet de pas { $byte } a une parité paire
details-counter-fails = échec : quartet de contrôle { $stored }, le compte donne { $computed }
# Le titre des octets d’un enregistrement endommagé, dans la ligne du bloc d’enregistrements.
details-mark-checksum = Enregistrement { $record } : quartet de contrôle { $stored }, la valeur donne { $computed }
details-mark-parity = Enregistrement { $record } : l’octet de pas { $byte } a une parité paire
details-mark-both = Enregistrement { $record } : quartet de contrôle { $stored }, la valeur donne { $computed } ; l’octet de pas { $byte } a une parité paire

## La phrase qui résume les détails d’un dump, dite en plusieurs parties

details-unreadable = Le fichier n’a pas pu être lu ; aucune des deux formes n’a donc été vérifiée.
details-too-short = Le fichier se termine avant l’octet { $byte } : il ne contient ni le bloc d’enregistrements ni le mot compteur.
# $records énumère les numéros des enregistrements ; $count dit combien il y en a.
details-fail-checksum =
    { $count ->
        [one] La somme de contrôle de l’enregistrement { $records } est incorrecte.
        [many] Les sommes de contrôle des enregistrements { $records } sont incorrectes.
       *[other] Les sommes de contrôle des enregistrements { $records } sont incorrectes.
    }
details-fail-parity =
    { $count ->
        [one] Le test de parité de l’enregistrement { $records } échoue.
        [many] Les tests de parité des enregistrements { $records } échouent.
       *[other] Les tests de parité des enregistrements { $records } échouent.
    }
details-fail-both =
    { $count ->
        [one] La somme de contrôle de l’enregistrement { $records } est incorrecte et son test de parité échoue.
        [many] Les sommes de contrôle des enregistrements { $records } sont incorrectes et leurs tests de parité échouent.
       *[other] Les sommes de contrôle des enregistrements { $records } sont incorrectes et leurs tests de parité échouent.
    }
details-none-pass = Aucun enregistrement n’est valide ; le bloc d’enregistrements ne donne donc aucun kilométrage.
details-all-pass = Les cinq enregistrements sont valides ; chacun donne { $km } km.
# $kms énumère les kilométrages que donnent les enregistrements.
details-all-pass-differ = Les cinq enregistrements sont valides mais diffèrent : ils donnent { $kms } km ; le rapport retient leur moyenne, { $km } km.
details-all-pass-differ-rounded = Les cinq enregistrements sont valides mais diffèrent : ils donnent { $kms } km ; le rapport retient leur moyenne arrondie à l’entier inférieur, { $km } km.
details-some-pass =
    { $count ->
        [one] L’enregistrement { $records } est valide ; il donne { $km } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
        [many] Les enregistrements { $records } sont valides ; chacun donne { $km } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
       *[other] Les enregistrements { $records } sont valides ; chacun donne { $km } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
    }
details-some-pass-differ =
    { $count ->
        [one] L’enregistrement { $records } est valide ; il donne { $kms } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
        [many] Les enregistrements { $records } sont valides ; ils donnent { $kms } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
       *[other] Les enregistrements { $records } sont valides ; ils donnent { $kms } km. Comme tous les enregistrements ne sont pas valides, le bloc d’enregistrements ne donne aucun kilométrage.
    }
details-no-counter-word = Le fichier se termine avant l’octet { $byte } ; il n’a donc pas de mot compteur.
details-counter-passes = Le mot compteur est valide : { $km } km.
details-counter-fails-sentence = La somme de contrôle du mot compteur est incorrecte (quartet de contrôle { $stored }, le compte donne { $computed }) ; son compte correspondrait à { $km } km.

## Le fichier d’un dump

facts-size = Taille
facts-modified = Modifié
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } octet
        [many] { $size } d’octets
       *[other] { $size } octets
    }
facts-not-known = Inconnu.
facts-digest-pending = Calcul en cours…
facts-digest-unread = Inconnu : le fichier n’a pas pu être lu jusqu’au bout.
facts-digest-stopped = Non calculé : d’autres fichiers ont été choisis entre-temps.
# Une information sur papier : son libellé et sa valeur.
facts-line = { $label } : { $value }

## Le rapport sur papier

paper-heading = Rapport dumpscan
# $time est le moment où le rapport a été établi, avec son décalage par rapport à UTC.
paper-checked = Vérifié le { $time } avec dumpscan { $version }.
# $parts énumère les nombres qui suivent (paper-passed et les autres).
paper-counts =
    { $count ->
        [one] { $count } dump : { $parts }.
        [many] { $count } de dumps : { $parts }.
       *[other] { $count } dumps : { $parts }.
    }
paper-passed =
    { $count ->
        [one] { $count } réussi
        [many] { $count } réussis
       *[other] { $count } réussis
    }
paper-failed = { $count } avec une vérification en échec
paper-unread = { $count } en erreur de lecture
paper-nothing = { $count } sans rien à vérifier
paper-showing =
    { $count ->
        [one] Dump affiché : { $shown } sur { $count }.
        [many] Dumps affichés : { $shown } sur { $count }.
       *[other] Dumps affichés : { $shown } sur { $count }.
    }
paper-showing-failed =
    { $count ->
        [one] Dump affiché : { $shown } sur { $count }, celui dont une vérification a échoué.
        [many] Dumps affichés : { $shown } sur { $count }, ceux dont une vérification a échoué.
       *[other] Dumps affichés : { $shown } sur { $count }, ceux dont une vérification a échoué.
    }
paper-showing-unread =
    { $count ->
        [one] Dump affiché : { $shown } sur { $count }, celui qui n’a pas été lu.
        [many] Dumps affichés : { $shown } sur { $count }, ceux qui n’ont pas été lus.
       *[other] Dumps affichés : { $shown } sur { $count }, ceux qui n’ont pas été lus.
    }

## Le rapport en classeur (report.xlsx)

# Les noms des feuilles : 31 caractères au plus, aucun de : \ / ? * [ ]
sheet-report = Rapport
sheet-about = À propos du rapport
# Les en-têtes des colonnes de la feuille « Rapport », un par colonne.
column-name = Nom
column-record-block-km = Bloc d’enregistrements (km)
column-record-block-verdict = Résultat du bloc d’enregistrements
column-counter-word-km = Mot compteur (km)
column-counter-word-verdict = Résultat du mot compteur
column-record-block-bytes = Octets du bloc d’enregistrements
column-counter-word-bytes = Octets du mot compteur
column-size = Taille en octets
column-modified = Modifié
column-sha256 = SHA-256
# La feuille « À propos du rapport » : un libellé par ligne, chacun à côté de sa valeur.
about-made = Rapport établi
about-version = Établi avec
about-dumps = Dumps
about-passed = Réussis
about-failed = Avec une vérification en échec
about-unread = En erreur de lecture
about-nothing = Sans rien à vérifier
about-shown = Affichés sur la page
about-notes = Remarques
