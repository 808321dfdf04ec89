# A página do dumpscan em português (Portuguese): cada palavra que a página mostra por conta própria.
#
# Aos tradutores: cada mensagem mantém seu identificador e suas { $variáveis };
# o resto se redige como a língua pede. Um número escolhe sua forma de plural:
# o português tem [one] (0 e 1), [many] (grandes números redondos:
# “1.000.000 de…”) e [other], a variante padrão marcada com *. As linhas do
# relatório (o texto do programa de console) e o CSV nunca são traduzidos.

## A língua, como seus leitores a chamam

language-name = Português
# A direção em que a língua se escreve: ltr (da esquerda para a direita) ou rtl.
language-direction = ltr

## Glossário: os termos da área, como as mensagens abaixo os usam. Use sempre a
## mesma palavra para cada um, na forma de que a frase precisar.

# Um dump de memória: um arquivo *.bin.
-glossary-dump = dump
# Um dos cinco registros de quilometragem protegidos por soma de verificação no bloco de registros de um dump.
-glossary-record = registro
# A palavra do contador protegida por soma de verificação, a segunda forma armazenada da quilometragem.
-glossary-counter-word = palavra do contador
# A soma com que se verifica um registro ou a palavra do contador.
-glossary-checksum = soma de verificação
# Se um byte tem um número ímpar ou par de bits em 1.
-glossary-parity = paridade
# O que um dump indica: os quilômetros rodados.
-glossary-distance = quilometragem

## A página

page-intro = Lê a quilometragem armazenada em dumps de memória (arquivos <code>*.bin</code>) e a verifica, como faz o programa de console dumpscan. Seus arquivos nunca saem deste computador: a página os lê aqui e não envia nada a lugar nenhum.
language-label = Idioma
choose-heading = Escolher dumps
choose-folder = Escolher uma pasta…
choose-files = Escolher arquivos…
folder-input =
    .aria-label = Pasta de dumps
files-input =
    .aria-label = Arquivos de dump
drop-zone = ou solte aqui arquivos ou uma pasta
choose-hint = Uma pasta fornece seus próprios arquivos <code>*.bin</code> (sem diferenciar maiúsculas de minúsculas), não os das subpastas. Os dumps são listados por nome.
report-heading = Relatório
dumps-read =
    .aria-label = Dumps lidos
show-legend = Mostrar
copy-report = Copiar relatório
save-report = Salvar relatório
save-csv = Salvar como CSV
save-xlsx = Salvar como planilha
find-label = Procurar um dump pelo nome
report-hint = A tecla Tab para uma única vez no relatório: as setas para cima e para baixo passam de um dump a outro (Home, End, Page Up e Page Down também), Enter ou Espaço abre o que os registros e a palavra do contador de um dump contêm, e F vai para o próximo dump com falha de verificação (Shift+F, para o anterior).

## O resumo, enquanto os dumps são lidos e depois

summary-loading = Carregando…
summary-no-engine = Este navegador não conseguiu iniciar o mecanismo WebAssembly da página.
summary-none-chosen = Nenhum dump escolhido ainda.
reading-folder = Lendo a pasta escolhida…
reading-files = Lendo os arquivos escolhidos…
reading-dropped = Lendo os arquivos arrastados…
reading-dumps =
    { $count ->
        [one] Lendo { $count } dump…
        [many] Lendo { $count } de dumps…
       *[other] Lendo { $count } dumps…
    }
reading-progress =
    { $count ->
        [one] Lendo { $done } de { $count } dump…
        [many] Lendo { $done } de { $count } de dumps…
       *[other] Lendo { $done } de { $count } dumps…
    }
reading-waiting =
    { $count ->
        [one] Lendo { $done } de { $count } dump… aguardando “{ $name }”.
        [many] Lendo { $done } de { $count } de dumps… aguardando “{ $name }”.
       *[other] Lendo { $done } de { $count } dumps… aguardando “{ $name }”.
    }
# $why é a explicação do próprio navegador sobre o que deu errado.
reading-failed = Não foi possível ler os arquivos escolhidos ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } dump, { $unreadable } com erro de leitura, { $failed } com falha de verificação.
        [many] { $count } de dumps, { $unreadable } com erro de leitura, { $failed } com falha de verificação.
       *[other] { $count } dumps, { $unreadable } com erro de leitura, { $failed } com falha de verificação.
    }
summary-in-subfolders =
    { $count ->
        [one] Nenhum dump na própria pasta: suas subpastas contêm { $count } dump, que não é lido. Escolha a subpasta em vez disso.
        [many] Nenhum dump na própria pasta: suas subpastas contêm { $count } de dumps, que não são lidos. Escolha a subpasta em vez disso.
       *[other] Nenhum dump na própria pasta: suas subpastas contêm { $count } dumps, que não são lidos. Escolha a subpasta em vez disso.
    }
summary-subfolders = Nenhum dump na própria pasta, e suas subpastas não são lidas. Escolha a subpasta em vez disso.
summary-none-read = Nenhum dump foi lido.
summary-empty-folder = A pasta escolhida não tem arquivos.
summary-no-files = Nenhum arquivo foi escolhido.
summary-no-dumps = Nenhum dump (arquivos *.bin) entre os arquivos escolhidos.
note-folder-unread = Não foi possível ler a pasta “{ $name }”.
note-dot-files = Este navegador omite os arquivos de uma pasta cujo nome começa com um ponto (como .bin): para lê-los, escolha-os com “{ choose-files }”.
drop-withheld = Este navegador não entregou à página os arquivos arrastados: escolha-os com os botões acima.

## Copiar e salvar

copy-refused = Não é permitido copiar aqui: use “{ save-report }” em vez disso.
copied = Relatório copiado.
saved-text = Relatório salvo como report.txt.
saved-csv = Relatório salvo como report.csv.
saved-csv-early =
    { $count ->
        [one] Relatório salvo como report.csv antes de todos os SHA-256 ficarem prontos: { $count } dump tem a célula sha256 vazia. Salve de novo quando todos estiverem prontos.
        [many] Relatório salvo como report.csv antes de todos os SHA-256 ficarem prontos: { $count } de dumps têm a célula sha256 vazia. Salve de novo quando todos estiverem prontos.
       *[other] Relatório salvo como report.csv antes de todos os SHA-256 ficarem prontos: { $count } dumps têm a célula sha256 vazia. Salve de novo quando todos estiverem prontos.
    }
saving-xlsx = Salvando report.xlsx…
saved-xlsx = Relatório salvo como report.xlsx.
saved-xlsx-early =
    { $count ->
        [one] Relatório salvo como report.xlsx antes de todos os SHA-256 ficarem prontos: { $count } dump tem a célula { column-sha256 } vazia. Salve de novo quando todos estiverem prontos.
        [many] Relatório salvo como report.xlsx antes de todos os SHA-256 ficarem prontos: { $count } de dumps têm a célula { column-sha256 } vazia. Salve de novo quando todos estiverem prontos.
       *[other] Relatório salvo como report.xlsx antes de todos os SHA-256 ficarem prontos: { $count } dumps têm a célula { column-sha256 } vazia. Salve de novo quando todos estiverem prontos.
    }
# $why é a explicação do próprio navegador, na língua dele.
save-xlsx-failed = Não foi possível gravar a planilha: { $why }

## Os resumos SHA-256 dos dumps, calculados depois que o relatório aparece

digests-progress =
    { $count ->
        [one] SHA-256 do dump: { $done } de { $count }…
        [many] SHA-256 dos dumps: { $done } de { $count }…
       *[other] SHA-256 dos dumps: { $done } de { $count }…
    }
# $part é quanto do arquivo grande chamado $name já foi lido (de 0 a 1).
digests-large =
    { $count ->
        [one] SHA-256 do dump: { $done } de { $count }; { PERCENT($part) } de “{ $name }”…
        [many] SHA-256 dos dumps: { $done } de { $count }; { PERCENT($part) } de “{ $name }”…
       *[other] SHA-256 dos dumps: { $done } de { $count }; { PERCENT($part) } de “{ $name }”…
    }
digests-failed = Não foi possível calcular o SHA-256 dos dumps ({ $why }).
digests-ready = O SHA-256 de todos os dumps está pronto.
digests-ready-but =
    { $count ->
        [one] O SHA-256 de todos os dumps está pronto, exceto o de { $count } dump cujo arquivo não pôde ser lido até o fim (os detalhes dele dizem por quê).
        [many] O SHA-256 de todos os dumps está pronto, exceto os de { $count } de dumps cujos arquivos não puderam ser lidos até o fim (os detalhes de cada um dizem por quê).
       *[other] O SHA-256 de todos os dumps está pronto, exceto os de { $count } dumps cujos arquivos não puderam ser lidos até o fim (os detalhes de cada um dizem por quê).
    }

## Quais dumps o relatório mostra, e como encontrar um

show-all =
    { $count ->
        [one] Todos ({ $count } dump)
        [many] Todos os { $count } de dumps
       *[other] Todos os { $count } dumps
    }
show-failed = { $count } com falha
show-unread =
    { $count ->
        [one] { $count } não lido
        [many] { $count } não lidos
       *[other] { $count } não lidos
    }
showing =
    { $count ->
        [one] Mostrando { $shown } de { $count } dump.
        [many] Mostrando { $shown } de { $count } de dumps.
       *[other] Mostrando { $shown } de { $count } dumps.
    }
no-failed-shown = Nenhum dump mostrado tem falha de verificação.
find-none = Nenhum dump mostrado tem isso no nome.
# O dump encontrado: sua posição entre os encontrados, e seu nome.
find-found = { $at } de { $count }: { $name }
# A linha de um dump como um leitor de tela a ouve: o nome, depois se as
# verificações passaram.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, OK
            [failed] { $name }, uma verificação falhou
            [unread] { $name }, não pôde ser lido
           *[nothing] { $name }, nada a verificar
        }

## Os detalhes de um dump

details-of =
    .aria-label = Detalhes de { $name }
details-table-of =
    .aria-label = Registros e palavra do contador de { $name }
details-column-form = Forma
details-column-bytes = Bytes
details-column-value = Valor
details-column-check = Nibble de verificação: armazenado, calculado
details-column-step-byte = Byte de passo, paridade
details-column-steps = Passos
details-column-gives = Dá
details-column-result = Resultado
details-record = Registro { $record }
details-counter-word = Palavra do contador
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, ímpar
       *[even] { $byte }, par
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (não confiável)
details-passes = passou
details-record-fails-checksum = falhou: nibble de verificação { $stored }, o valor dá { $computed }
details-record-fails-parity = falhou: o byte de passo { $byte } tem paridade par
details-record-fails-both = falhou: nibble de verificação { $stored }, o valor dá { $computed }; o byte de passo { $byte } tem paridade par
details-counter-fails = falhou: nibble de verificação { $stored }, a contagem dá { $computed }
# O título dos bytes de um registro danificado na linha do bloco de registros.
details-mark-checksum = Registro { $record }: nibble de verificação { $stored }, o valor dá { $computed }
details-mark-parity = Registro { $record }: o byte de passo { $byte } tem paridade par
details-mark-both = Registro { $record }: nibble de verificação { $stored }, o valor dá { $computed }; o byte de passo { $byte } tem paridade par

## A frase que resume os detalhes de um dump, dita em partes

details-unreadable = Não foi possível ler o arquivo, então nenhuma das duas formas foi verificada.
details-too-short = O arquivo termina antes do byte { $byte }: não contém nem o bloco de registros nem a palavra do contador.
# $records lista os números dos registros; $count diz quantos são.
details-fail-checksum =
    { $count ->
        [one] O registro { $records } falha na sua soma de verificação.
        [many] Os registros { $records } falham nas suas somas de verificação.
       *[other] Os registros { $records } falham nas suas somas de verificação.
    }
details-fail-parity =
    { $count ->
        [one] O registro { $records } falha no teste de paridade.
        [many] Os registros { $records } falham no teste de paridade.
       *[other] Os registros { $records } falham no teste de paridade.
    }
details-fail-both =
    { $count ->
        [one] O registro { $records } falha tanto na soma de verificação quanto no teste de paridade.
        [many] Os registros { $records } falham tanto nas somas de verificação quanto no teste de paridade.
       *[other] Os registros { $records } falham tanto nas somas de verificação quanto no teste de paridade.
    }
details-none-pass = Nenhum registro passa, então o bloco de registros não dá nenhuma quilometragem.
details-all-pass = Os cinco registros passam; cada um dá { $km } km.
# $kms lista as quilometragens que os registros dão.
details-all-pass-differ = Os cinco registros passam, mas diferem: dão { $kms } km; o relatório usa a média deles, { $km } km.
details-all-pass-differ-rounded = Os cinco registros passam, mas diferem: dão { $kms } km; o relatório usa a média deles, arredondada para baixo, { $km } km.
details-some-pass =
    { $count ->
        [one] O registro { $records } passa; ele dá { $km } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
        [many] Os registros { $records } passam; cada um dá { $km } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
       *[other] Os registros { $records } passam; cada um dá { $km } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
    }
details-some-pass-differ =
    { $count ->
        [one] O registro { $records } passa; ele dá { $kms } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
        [many] Os registros { $records } passam; eles dão { $kms } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
       *[other] Os registros { $records } passam; eles dão { $kms } km. Como nem todos os registros passam, o bloco de registros não dá nenhuma quilometragem.
    }
details-no-counter-word = O arquivo termina antes do byte { $byte }, então não tem palavra do contador.
details-counter-passes = A palavra do contador passa: { $km } km.
details-counter-fails-sentence = A palavra do contador falha na sua soma de verificação (nibble de verificação { $stored }, a contagem dá { $computed }); a contagem corresponderia a { $km } km.

## O arquivo de um dump

facts-size = Tamanho
facts-modified = Modificado
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } byte
        [many] { $size } de bytes
       *[other] { $size } bytes
    }
facts-not-known = Desconhecido.
facts-digest-pending = Calculando…
facts-digest-unread = Desconhecido: não foi possível ler o arquivo até o fim.
facts-digest-stopped = Não calculado: nesse meio-tempo foram escolhidos outros arquivos.
# Um dado no papel: seu rótulo e seu valor.
facts-line = { $label }: { $value }

## O relatório no papel

paper-heading = Relatório do dumpscan
# $time é quando o relatório foi feito, com sua diferença em relação ao UTC.
paper-checked = Verificado em { $time } com o dumpscan { $version }.
# $parts lista as contagens que seguem (paper-passed e as outras).
paper-counts =
    { $count ->
        [one] { $count } dump: { $parts }.
        [many] { $count } de dumps: { $parts }.
       *[other] { $count } dumps: { $parts }.
    }
paper-passed =
    { $count ->
        [one] { $count } aprovado
        [many] { $count } aprovados
       *[other] { $count } aprovados
    }
paper-failed = { $count } com falha de verificação
paper-unread = { $count } com erro de leitura
paper-nothing = { $count } sem nada a verificar
paper-showing =
    { $count ->
        [one] Mostrando { $shown } de { $count } dump.
        [many] Mostrando { $shown } de { $count } de dumps.
       *[other] Mostrando { $shown } de { $count } dumps.
    }
paper-showing-failed =
    { $count ->
        [one] Mostrando { $shown } de { $count } dump: os que têm falha de verificação.
        [many] Mostrando { $shown } de { $count } de dumps: os que têm falha de verificação.
       *[other] Mostrando { $shown } de { $count } dumps: os que têm falha de verificação.
    }
paper-showing-unread =
    { $count ->
        [one] Mostrando { $shown } de { $count } dump: os que não foram lidos.
        [many] Mostrando { $shown } de { $count } de dumps: os que não foram lidos.
       *[other] Mostrando { $shown } de { $count } dumps: os que não foram lidos.
    }

## O relatório como pasta de trabalho (report.xlsx)

# Os nomes das planilhas: no máximo 31 caracteres, nenhum de : \ / ? * [ ]
sheet-report = Relatório
sheet-about = Sobre o relatório
# Os cabeçalhos das colunas da planilha “Relatório”, um por coluna.
column-name = Nome
column-record-block-km = Bloco de registros (km)
column-record-block-verdict = Resultado do bloco de registros
column-counter-word-km = Palavra do contador (km)
column-counter-word-verdict = Resultado da palavra do contador
column-record-block-bytes = Bytes do bloco de registros
column-counter-word-bytes = Bytes da palavra do contador
column-size = Tamanho em bytes
column-modified = Modificado
column-sha256 = SHA-256
# A planilha “Sobre o relatório”: um rótulo por linha, cada um ao lado do seu valor.
about-made = Relatório criado
about-version = Criado com
about-dumps = Dumps
about-passed = Aprovados
about-failed = Com falha de verificação
about-unread = Com erro de leitura
about-nothing = Sem nada a verificar
about-shown = Mostrados na página
about-notes = Observações
