# La página de dumpscan en español (Spanish): cada palabra que la página muestra por sí misma.
#
# A los traductores: cada mensaje conserva su identificador y sus { $variables };
# el resto se redacta como pida el idioma. Un número elige su forma de plural:
# el español tiene [one], [many] (grandes números redondos: «1.000.000 de…»)
# y [other], la variante por defecto marcada con *. Las líneas del informe
# (el texto del programa de consola) y el CSV no se traducen nunca.

## El idioma, como lo llaman sus lectores

language-name = Español
# La dirección en que se escribe el idioma: ltr (de izquierda a derecha) o rtl.
language-direction = ltr

## Glosario: los términos del campo, tal como los usan los mensajes de abajo.
## Use siempre la misma palabra para cada uno, en la forma que haga falta.

# Un volcado de memoria: un archivo *.bin.
-glossary-dump = volcado
# Uno de los cinco registros de kilometraje protegidos por suma de comprobación en el bloque de registros de un volcado.
-glossary-record = registro
# La palabra de contador protegida por suma de comprobación, la segunda forma guardada del kilometraje.
-glossary-counter-word = palabra de contador
# La suma con que se comprueba un registro o la palabra de contador.
-glossary-checksum = suma de comprobación
# Si un byte tiene un número impar o par de bits a 1.
-glossary-parity = paridad
# Lo que indica un volcado: los kilómetros recorridos.
-glossary-distance = kilometraje

## La página

page-intro = Lee el kilometraje guardado en volcados de memoria (archivos <code>*.bin</code>) y lo comprueba, igual que el programa de consola dumpscan. Sus archivos nunca salen de este equipo: la página los lee aquí y no envía nada a ninguna parte.
language-label = Idioma
choose-heading = Elegir volcados
choose-folder = Elegir una carpeta…
choose-files = Elegir archivos…
folder-input =
    .aria-label = Carpeta de volcados
files-input =
    .aria-label = Archivos de volcado
drop-zone = o suelte aquí archivos o una carpeta
choose-hint = Una carpeta aporta sus propios archivos <code>*.bin</code> (sin distinguir mayúsculas de minúsculas), no los de sus subcarpetas. Los volcados se ordenan por nombre.
report-heading = Informe
dumps-read =
    .aria-label = Volcados leídos
show-legend = Mostrar
copy-report = Copiar informe
save-report = Guardar informe
save-csv = Guardar como CSV
save-xlsx = Guardar como hoja de cálculo
find-label = Buscar un volcado por nombre
report-hint = La tecla Tab se detiene una sola vez en el informe: las flechas arriba y abajo pasan de un volcado a otro (también Inicio, Fin, RePág y AvPág), Entrar o Espacio abre lo que contienen los registros y la palabra de contador de un volcado, y F va al siguiente volcado con una comprobación fallida (Mayús+F, al anterior).

## El resumen, mientras se leen los volcados y después

summary-loading = Cargando…
summary-no-engine = Este navegador no pudo iniciar el motor WebAssembly de la página.
summary-none-chosen = Aún no se ha elegido ningún volcado.
reading-folder = Leyendo la carpeta elegida…
reading-files = Leyendo los archivos elegidos…
reading-dropped = Leyendo los archivos soltados…
reading-dumps =
    { $count ->
        [one] Leyendo { $count } volcado…
        [many] Leyendo { $count } de volcados…
       *[other] Leyendo { $count } volcados…
    }
reading-progress =
    { $count ->
        [one] Leyendo { $done } de { $count } volcado…
        [many] Leyendo { $done } de { $count } de volcados…
       *[other] Leyendo { $done } de { $count } volcados…
    }
reading-waiting =
    { $count ->
        [one] Leyendo { $done } de { $count } volcado… esperando a «{ $name }».
        [many] Leyendo { $done } de { $count } de volcados… esperando a «{ $name }».
       *[other] Leyendo { $done } de { $count } volcados… esperando a «{ $name }».
    }
# $why es la explicación del propio navegador de lo que salió mal.
reading-failed = No se pudieron leer los archivos elegidos ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } volcado, { $unreadable } con error de lectura, { $failed } con una comprobación fallida.
        [many] { $count } de volcados, { $unreadable } con error de lectura, { $failed } con una comprobación fallida.
       *[other] { $count } volcados, { $unreadable } con error de lectura, { $failed } con una comprobación fallida.
    }
summary-in-subfolders =
    { $count ->
        [one] No hay volcados en la propia carpeta: sus subcarpetas contienen { $count } volcado, que no se lee. Elija la subcarpeta en su lugar.
        [many] No hay volcados en la propia carpeta: sus subcarpetas contienen { $count } de volcados, que no se leen. Elija la subcarpeta en su lugar.
       *[other] No hay volcados en la propia carpeta: sus subcarpetas contienen { $count } volcados, que no se leen. Elija la subcarpeta en su lugar.
    }
summary-subfolders = No hay volcados en la propia carpeta, y sus subcarpetas no se leen. Elija la subcarpeta en su lugar.
summary-none-read = No se leyó ningún volcado.
summary-empty-folder = La carpeta elegida no tiene archivos.
summary-no-files = No se eligió ningún archivo.
summary-no-dumps = No hay volcados (archivos *.bin) entre los archivos elegidos.
note-folder-unread = No se pudo leer la carpeta «{ $name }».
note-dot-files = Este navegador omite los archivos de una carpeta cuyo nombre empieza por un punto (como .bin): para leerlos, elíjalos con «{ choose-files }».
drop-withheld = Este navegador no entregó a la página los archivos soltados: elíjalos con los botones de arriba.

## Copiar y guardar

copy-refused = Aquí no se permite copiar: use «{ save-report }» en su lugar.
copied = Informe copiado.
saved-text = Informe guardado como report.txt.
saved-csv = Informe guardado como report.csv.
saved-csv-early =
    { $count ->
        [one] Informe guardado como report.csv antes de que estuvieran listos todos los SHA-256: { $count } volcado tiene vacía la celda sha256. Vuelva a guardarlo cuando estén todos listos.
        [many] Informe guardado como report.csv antes de que estuvieran listos todos los SHA-256: { $count } de volcados tienen vacía la celda sha256. Vuelva a guardarlo cuando estén todos listos.
       *[other] Informe guardado como report.csv antes de que estuvieran listos todos los SHA-256: { $count } volcados tienen vacía la celda sha256. Vuelva a guardarlo cuando estén todos listos.
    }
saving-xlsx = Escribiendo report.xlsx…
saved-xlsx = Informe guardado como report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Informe guardado como report.xlsx antes de que estuvieran listos todos los SHA-256: { $count } volcado tiene vacía la celda { column-sha256 }. Vuelva a guardarlo cuando estén todos listos.
        [many] Informe guardado como report.xlsx antes de que estuvieran listos todos los SHA-256: { $count } de volcados tienen vacía la celda { column-sha256 }. Vuelva a guardarlo cuando estén todos listos.
       *[other] Informe guardado como report.xlsx antes de que estuvieran listos todos los SHA-256: { $count } volcados tienen vacía la celda { column-sha256 }. Vuelva a guardarlo cuando estén todos listos.
    }
# $why es la explicación del propio navegador, en su idioma.
save-xlsx-failed = No se pudo escribir la hoja de cálculo: { $why }

## Los resúmenes SHA-256 de los volcados, calculados una vez mostrado el informe

digests-progress =
    { $count ->
        [one] SHA-256 del volcado: { $done } de { $count }…
        [many] SHA-256 de los volcados: { $done } de { $count }…
       *[other] SHA-256 de los volcados: { $done } de { $count }…
    }
# $part es cuánto se ha leído ya del archivo grande llamado $name (de 0 a 1).
digests-large =
    { $count ->
        [one] SHA-256 del volcado: { $done } de { $count }; { PERCENT($part) } de «{ $name }»…
        [many] SHA-256 de los volcados: { $done } de { $count }; { PERCENT($part) } de «{ $name }»…
       *[other] SHA-256 de los volcados: { $done } de { $count }; { PERCENT($part) } de «{ $name }»…
    }
digests-failed = No se pudo calcular el SHA-256 de los volcados ({ $why }).
digests-ready = El SHA-256 de todos los volcados está listo.
digests-ready-but =
    { $count ->
        [one] El SHA-256 de todos los volcados está listo, salvo el de { $count } volcado cuyo archivo no se pudo leer hasta el final (sus detalles explican por qué).
        [many] El SHA-256 de todos los volcados está listo, salvo los de { $count } de volcados cuyos archivos no se pudieron leer hasta el final (los detalles de cada uno explican por qué).
       *[other] El SHA-256 de todos los volcados está listo, salvo los de { $count } volcados cuyos archivos no se pudieron leer hasta el final (los detalles de cada uno explican por qué).
    }

## Qué volcados muestra el informe, y cómo encontrar uno

show-all =
    { $count ->
        [one] Todos ({ $count } volcado)
        [many] Los { $count } de volcados
       *[other] Los { $count } volcados
    }
show-failed = { $count } con fallos
show-unread = { $count } sin leer
showing =
    { $count ->
        [one] Mostrando { $shown } de { $count } volcado.
        [many] Mostrando { $shown } de { $count } de volcados.
       *[other] Mostrando { $shown } de { $count } volcados.
    }
no-failed-shown = Ningún volcado mostrado tiene una comprobación fallida.
find-none = Ningún volcado mostrado tiene eso en su nombre.
# El volcado encontrado: su posición entre los encontrados, y su nombre.
find-found = { $at } de { $count }: { $name }
# La fila de un volcado tal como la oye un lector de pantalla: su nombre y,
# después, si sus comprobaciones fueron correctas.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, correcto
            [failed] { $name }, una comprobación falló
            [unread] { $name }, no se pudo leer
           *[nothing] { $name }, nada que comprobar
        }

## Los detalles de un volcado

details-of =
    .aria-label = Detalles de { $name }
details-table-of =
    .aria-label = Registros y palabra de contador de { $name }
details-column-form = Forma
details-column-bytes = Bytes
details-column-value = Valor
details-column-check = Nibble de control: guardado, calculado
details-column-step-byte = Byte de paso, paridad
details-column-steps = Pasos
details-column-gives = Da
details-column-result = Resultado
details-record = Registro { $record }
details-counter-word = Palabra de contador
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, impar
       *[even] { $byte }, par
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (no fiable)
details-passes = correcto
details-record-fails-checksum = falla: nibble de control { $stored }, su valor da { $computed }
details-record-fails-parity = falla: el byte de paso { $byte } tiene paridad par
details-record-fails-both = falla: nibble de control { $stored }, su valor da { $computed }; el byte de paso { $byte } tiene paridad par
details-counter-fails = falla: nibble de control { $stored }, su cuenta da { $computed }
# El título de los bytes de un registro dañado en la línea del bloque de registros.
details-mark-checksum = Registro { $record }: nibble de control { $stored }, su valor da { $computed }
details-mark-parity = Registro { $record }: el byte de paso { $byte } tiene paridad par
details-mark-both = Registro { $record }: nibble de control { $stored }, su valor da { $computed }; el byte de paso { $byte } tiene paridad par

## La frase que resume los detalles de un volcado, dicha por partes

details-unreadable = No se pudo leer el archivo, así que no se comprobó ninguna de las dos formas.
details-too-short = El archivo termina antes del byte { $byte }: no contiene ni el bloque de registros ni la palabra de contador.
# $records enumera los números de los registros; $count dice cuántos son.
details-fail-checksum =
    { $count ->
        [one] El registro { $records } no supera su suma de comprobación.
        [many] Los registros { $records } no superan sus sumas de comprobación.
       *[other] Los registros { $records } no superan sus sumas de comprobación.
    }
details-fail-parity =
    { $count ->
        [one] El registro { $records } no supera la prueba de paridad.
        [many] Los registros { $records } no superan la prueba de paridad.
       *[other] Los registros { $records } no superan la prueba de paridad.
    }
details-fail-both =
    { $count ->
        [one] El registro { $records } no supera ni su suma de comprobación ni la prueba de paridad.
        [many] Los registros { $records } no superan ni sus sumas de comprobación ni la prueba de paridad.
       *[other] Los registros { $records } no superan ni sus sumas de comprobación ni la prueba de paridad.
    }
details-none-pass = Ningún registro es correcto, así que el bloque de registros no da ningún kilometraje.
details-all-pass = Los cinco registros son correctos; cada uno da { $km } km.
# $kms enumera los kilometrajes que dan los registros.
details-all-pass-differ = Los cinco registros son correctos, pero difieren: dan { $kms } km; el informe toma su media, { $km } km.
details-all-pass-differ-rounded = Los cinco registros son correctos, pero difieren: dan { $kms } km; el informe toma su media redondeada a la baja, { $km } km.
details-some-pass =
    { $count ->
        [one] El registro { $records } es correcto; da { $km } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
        [many] Los registros { $records } son correctos; cada uno da { $km } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
       *[other] Los registros { $records } son correctos; cada uno da { $km } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
    }
details-some-pass-differ =
    { $count ->
        [one] El registro { $records } es correcto; da { $kms } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
        [many] Los registros { $records } son correctos; dan { $kms } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
       *[other] Los registros { $records } son correctos; dan { $kms } km. Como no todos los registros son correctos, el bloque de registros no da ningún kilometraje.
    }
details-no-counter-word = El archivo termina antes del byte { $byte }, así que no tiene palabra de contador.
details-counter-passes = La palabra de contador es correcta: { $km } km.
details-counter-fails-sentence = La palabra de contador no supera su suma de comprobación (nibble de control { $stored }, su cuenta da { $computed }); su cuenta equivaldría a { $km } km.

## El archivo de un volcado

facts-size = Tamaño
facts-modified = Modificado
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } byte
        [many] { $size } de bytes
       *[other] { $size } bytes
    }
facts-not-known = Desconocido.
facts-digest-pending = Calculando…
facts-digest-unread = Desconocido: no se pudo leer el archivo hasta el final.
facts-digest-stopped = Sin calcular: mientras tanto se eligieron otros archivos.
# Un dato en papel: su etiqueta y su valor.
facts-line = { $label }: { $value }

## El informe en papel

paper-heading = Informe de dumpscan
# $time es cuándo se hizo el informe, con su diferencia respecto a UTC.
paper-checked = Comprobado el { $time } con dumpscan { $version }.
# $parts enumera los recuentos que siguen (paper-passed y los demás).
paper-counts =
    { $count ->
        [one] { $count } volcado: { $parts }.
        [many] { $count } de volcados: { $parts }.
       *[other] { $count } volcados: { $parts }.
    }
paper-passed = { $count } sin fallos
paper-failed = { $count } con una comprobación fallida
paper-unread = { $count } con error de lectura
paper-nothing = { $count } sin nada que comprobar
paper-showing =
    { $count ->
        [one] Mostrando { $shown } de { $count } volcado.
        [many] Mostrando { $shown } de { $count } de volcados.
       *[other] Mostrando { $shown } de { $count } volcados.
    }
paper-showing-failed =
    { $count ->
        [one] Mostrando { $shown } de { $count } volcado: los que tienen una comprobación fallida.
        [many] Mostrando { $shown } de { $count } de volcados: los que tienen una comprobación fallida.
       *[other] Mostrando { $shown } de { $count } volcados: los que tienen una comprobación fallida.
    }
paper-showing-unread =
    { $count ->
        [one] Mostrando { $shown } de { $count } volcado: los que no se leyeron.
        [many] Mostrando { $shown } de { $count } de volcados: los que no se leyeron.
       *[other] Mostrando { $shown } de { $count } volcados: los que no se leyeron.
    }

## El informe como hoja de cálculo (report.xlsx)

# Los nombres de las hojas: 31 caracteres como máximo, ninguno de : \ / ? * [ ]
sheet-report = Informe
sheet-about = Acerca del informe
# Los encabezados de las columnas de la hoja «Informe», uno por columna.
column-name = Nombre
column-record-block-km = Bloque de registros (km)
column-record-block-verdict = Resultado del bloque de registros
column-counter-word-km = Palabra de contador (km)
column-counter-word-verdict = Resultado de la palabra de contador
column-record-block-bytes = Bytes del bloque de registros
column-counter-word-bytes = Bytes de la palabra de contador
column-size = Tamaño en bytes
column-modified = Modificado
column-sha256 = SHA-256
# La hoja «Acerca del informe»: una etiqueta por fila, cada una junto a su valor.
about-made = Informe creado
about-version = Creado con
about-dumps = Volcados
about-passed = Sin fallos
about-failed = Con una comprobación fallida
about-unread = Con error de lectura
about-nothing = Sin nada que comprobar
about-shown = Mostrados en la página
about-notes = Notas
