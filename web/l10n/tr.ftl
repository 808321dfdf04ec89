# dumpscan sayfası Türkçe (Turkish): sayfanın kendiliğinden gösterdiği her sözcük.
#
# Çevirmenlere: her ileti kimliğini ve { $değişkenlerini } korur; gerisi dilin
# gerektirdiği gibi yazılır. Bir sayı çoğul biçimini seçer: Türkçede [one] ve
# [other] vardır (sayıdan sonra ad tekil kalır), varsayılan * ile işaretlidir.
# Raporun satırları (konsol programının metni) ve CSV asla çevrilmez.

## Dil, okurlarının verdiği adla

language-name = Türkçe
# Dilin yazılış yönü: ltr (soldan sağa) ya da rtl.
language-direction = ltr

## Sözlük: alanın terimleri, aşağıdaki iletilerin kullandığı biçimde. Her biri
## için hep aynı sözcüğü, cümlenin gerektirdiği ekleriyle kullanın.

# Bir bellek dökümü: bir *.bin dosyası.
-glossary-dump = döküm
# Bir dökümün kayıt bloğundaki, sağlama toplamıyla korunan beş kilometre kaydından biri.
-glossary-record = kayıt
# Sağlama toplamıyla korunan sayaç sözcüğü, kilometre değerinin saklanan ikinci biçimi.
-glossary-counter-word = sayaç sözcüğü
# Bir kaydın ya da sayaç sözcüğünün denetlendiği toplam.
-glossary-checksum = sağlama toplamı
# Bir baytta birlenmiş bitlerin sayısının tek mi çift mi olduğu.
-glossary-parity = eşlik
# Bir dökümün gösterdiği: gidilen kilometre.
-glossary-distance = kilometre değeri

## Sayfa

page-intro = Bellek dökümlerinde (<code>*.bin</code> dosyaları) saklanan kilometre değerini okur ve dumpscan konsol programı gibi denetler. Dosyalarınız bu bilgisayardan hiç çıkmaz: sayfa onları burada okur ve hiçbir yere bir şey göndermez.
language-label = Dil
choose-heading = Döküm seçin
choose-folder = Klasör seçin…
choose-files = Dosya seçin…
folder-input =
    .aria-label = Döküm klasörü
files-input =
    .aria-label = Döküm dosyaları
drop-zone = ya da dosyaları veya bir klasörü buraya bırakın
choose-hint = Bir klasör yalnızca kendi <code>*.bin</code> dosyalarını verir (büyük/küçük harf fark etmez), alt klasörlerindekileri vermez. Dökümler ada göre sıralanır.
report-heading = Rapor
dumps-read =
    .aria-label = Okunan dökümler
show-legend = Göster
copy-report = Raporu kopyala
save-report = Raporu kaydet
save-csv = CSV olarak kaydet
save-xlsx = Elektronik tablo olarak kaydet
find-label = Adıyla döküm bul
report-hint = Tab tuşu raporda yalnızca bir kez durur: Yukarı ve Aşağı ok tuşları dökümden döküme geçer (Home, End, Page Up ve Page Down da), Enter ya da Boşluk bir dökümün kayıtlarında ve sayaç sözcüğünde ne olduğunu açar, F ise denetimi başarısız olan bir sonraki döküme gider (Shift+F bir öncekine).

## Özet, dökümler okunurken ve okunduktan sonra

summary-loading = Yükleniyor…
summary-no-engine = Bu tarayıcı sayfanın WebAssembly motorunu başlatamadı.
summary-none-chosen = Henüz döküm seçilmedi.
reading-folder = Seçilen klasör okunuyor…
reading-files = Seçilen dosyalar okunuyor…
reading-dropped = Bırakılan dosyalar okunuyor…
reading-dumps =
    { $count ->
        [one] { $count } döküm okunuyor…
       *[other] { $count } döküm okunuyor…
    }
reading-progress =
    { $count ->
        [one] Döküm okunuyor: { $done } / { $count }…
       *[other] Dökümler okunuyor: { $done } / { $count }…
    }
reading-waiting =
    { $count ->
        [one] Döküm okunuyor: { $done } / { $count }… “{ $name }” bekleniyor.
       *[other] Dökümler okunuyor: { $done } / { $count }… “{ $name }” bekleniyor.
    }
# $why, tarayıcının neyin ters gittiğine dair kendi açıklamasıdır.
reading-failed = Seçilen dosyalar okunamadı ({ $why }).
summary-dumps =
    { $count ->
        [one] { $count } döküm, { $unreadable } okunamadı, { $failed } denetimi başarısız.
       *[other] { $count } döküm, { $unreadable } okunamadı, { $failed } denetimi başarısız.
    }
summary-in-subfolders =
    { $count ->
        [one] Klasörün kendisinde döküm yok: alt klasörlerinde { $count } döküm var ve bu okunmaz. Bunun yerine alt klasörü seçin.
       *[other] Klasörün kendisinde döküm yok: alt klasörlerinde { $count } döküm var ve bunlar okunmaz. Bunun yerine alt klasörü seçin.
    }
summary-subfolders = Klasörün kendisinde döküm yok ve alt klasörleri okunmaz. Bunun yerine alt klasörü seçin.
summary-none-read = Hiç döküm okunmadı.
summary-empty-folder = Seçilen klasörde dosya yok.
summary-no-files = Hiç dosya seçilmedi.
summary-no-dumps = Seçilen dosyalar arasında döküm (*.bin dosyası) yok.
note-folder-unread = “{ $name }” klasörü okunamadı.
note-dot-files = Bu tarayıcı, bir klasörün adı noktayla başlayan dosyalarını (.bin gibi) atlar: bunları okumak için “{ choose-files }” ile seçin.
drop-withheld = Bu tarayıcı bırakılan dosyaları sayfaya vermedi: bunları yukarıdaki düğmelerle seçin.

## Kopyalama ve kaydetme

copy-refused = Burada kopyalamaya izin verilmiyor: bunun yerine “{ save-report }” düğmesini kullanın.
copied = Rapor kopyalandı.
saved-text = Rapor report.txt olarak kaydedildi.
saved-csv = Rapor report.csv olarak kaydedildi.
saved-csv-early =
    { $count ->
        [one] Rapor, tüm SHA-256 değerleri hazır olmadan report.csv olarak kaydedildi: { $count } dökümün sha256 hücresi boş. Hepsi hazır olduğunda yeniden kaydedin.
       *[other] Rapor, tüm SHA-256 değerleri hazır olmadan report.csv olarak kaydedildi: { $count } dökümün sha256 hücresi boş. Hepsi hazır olduğunda yeniden kaydedin.
    }
saving-xlsx = report.xlsx yazılıyor…
saved-xlsx = Rapor report.xlsx olarak kaydedildi.
saved-xlsx-early =
    { $count ->
        [one] Rapor, tüm SHA-256 değerleri hazır olmadan report.xlsx olarak kaydedildi: { $count } dökümün { column-sha256 } hücresi boş. Hepsi hazır olduğunda yeniden kaydedin.
       *[other] Rapor, tüm SHA-256 değerleri hazır olmadan report.xlsx olarak kaydedildi: { $count } dökümün { column-sha256 } hücresi boş. Hepsi hazır olduğunda yeniden kaydedin.
    }
# $why, tarayıcının kendi dilindeki kendi açıklamasıdır.
save-xlsx-failed = Elektronik tablo yazılamadı: { $why }

## Dökümlerin SHA-256 özetleri, rapor gösterildikten sonra hesaplanır

digests-progress =
    { $count ->
        [one] SHA-256: { $done } / { $count } döküm tamamlandı…
       *[other] SHA-256: { $done } / { $count } döküm tamamlandı…
    }
# $part, $name adlı büyük dosyanın ne kadarının okunduğudur (0 ile 1 arası).
digests-large =
    { $count ->
        [one] SHA-256: { $done } / { $count } döküm tamamlandı; “{ $name }” okunuyor: { PERCENT($part) }…
       *[other] SHA-256: { $done } / { $count } döküm tamamlandı; “{ $name }” okunuyor: { PERCENT($part) }…
    }
digests-failed = Dökümlerin SHA-256 değerleri hesaplanamadı ({ $why }).
digests-ready = Tüm dökümlerin SHA-256 değerleri hazır.
digests-ready-but =
    { $count ->
        [one] Dosyası sonuna kadar okunamayan { $count } döküm dışında tüm dökümlerin SHA-256 değerleri hazır (nedeni o dökümün ayrıntılarında yazıyor).
       *[other] Dosyası sonuna kadar okunamayan { $count } döküm dışında tüm dökümlerin SHA-256 değerleri hazır (nedeni her birinin ayrıntılarında yazıyor).
    }

## Raporun hangi dökümleri gösterdiği ve birini bulma

show-all =
    { $count ->
        [one] Tümü ({ $count } döküm)
       *[other] Tümü ({ $count } döküm)
    }
show-failed = { $count } başarısız
show-unread = { $count } okunmamış
showing =
    { $count ->
        [one] { $count } dökümden { $shown } tanesi gösteriliyor.
       *[other] { $count } dökümden { $shown } tanesi gösteriliyor.
    }
no-failed-shown = Gösterilen dökümlerin hiçbirinde başarısız denetim yok.
find-none = Gösterilen dökümlerin hiçbirinin adında bu yok.
# Bulunan döküm: bulunanlar arasındaki sırası ve adı.
find-found = { $at } / { $count }: { $name }
# Bir dökümün satırı, ekran okuyucunun seslendirdiği biçimde: adı, ardından
# denetimlerinin geçip geçmediği.
dump-row =
    .aria-label =
        { $kind ->
            [passed] { $name }, tamam
            [failed] { $name }, bir denetim başarısız
            [unread] { $name }, okunamadı
           *[nothing] { $name }, denetlenecek bir şey yok
        }

## Bir dökümün ayrıntıları

details-of =
    .aria-label = { $name } ayrıntıları
details-table-of =
    .aria-label = { $name } kayıtları ve sayaç sözcüğü
details-column-form = Biçim
details-column-bytes = Baytlar
details-column-value = Değer
details-column-check = Denetim yarım baytı: saklanan, hesaplanan
details-column-step-byte = Adım baytı, eşlik
details-column-steps = Adımlar
details-column-gives = Verdiği
details-column-result = Sonuç
details-record = Kayıt { $record }
details-counter-word = Sayaç sözcüğü
details-check-pair = { $stored }, { $computed }
details-step-byte =
    { $parity ->
        [odd] { $byte }, tek
       *[even] { $byte }, çift
    }
details-gives = { $km } km
details-gives-untrusted = { $km } km (güvenilmez)
details-passes = geçerli
details-record-fails-checksum = geçersiz: denetim yarım baytı { $stored }, değeri { $computed } veriyor
details-record-fails-parity = geçersiz: adım baytı { $byte } çift eşlikli
details-record-fails-both = geçersiz: denetim yarım baytı { $stored }, değeri { $computed } veriyor; adım baytı { $byte } çift eşlikli
details-counter-fails = geçersiz: denetim yarım baytı { $stored }, sayım { $computed } veriyor
# Kayıt bloğunun satırında, hasarlı bir kaydın baytlarının başlığı.
details-mark-checksum = Kayıt { $record }: denetim yarım baytı { $stored }, değeri { $computed } veriyor
details-mark-parity = Kayıt { $record }: adım baytı { $byte } çift eşlikli
details-mark-both = Kayıt { $record }: denetim yarım baytı { $stored }, değeri { $computed } veriyor; adım baytı { $byte } çift eşlikli

## Bir dökümün ayrıntılarını özetleyen cümle, parça parça

details-unreadable = Dosya okunamadı, bu yüzden iki biçimden hiçbiri denetlenmedi.
details-too-short = Dosya { $byte } numaralı bayta ulaşmadan bitiyor: ne kayıt bloğunu ne de sayaç sözcüğünü içeriyor.
# $records kayıtların numaralarını sıralar; $count kaç tane olduklarıdır.
details-fail-checksum =
    { $count ->
        [one] { $records } numaralı kayıt sağlama toplamını geçemiyor.
       *[other] { $records } numaralı kayıtlar sağlama toplamlarını geçemiyor.
    }
details-fail-parity =
    { $count ->
        [one] { $records } numaralı kayıt eşlik testini geçemiyor.
       *[other] { $records } numaralı kayıtlar eşlik testini geçemiyor.
    }
details-fail-both =
    { $count ->
        [one] { $records } numaralı kayıt ne sağlama toplamını ne de eşlik testini geçebiliyor.
       *[other] { $records } numaralı kayıtlar ne sağlama toplamlarını ne de eşlik testlerini geçebiliyor.
    }
details-none-pass = Hiçbir kayıt geçerli değil, bu yüzden kayıt bloğu bir kilometre değeri vermiyor.
details-all-pass = Beş kaydın hepsi geçerli; her biri { $km } km veriyor.
# $kms kayıtların verdiği kilometre değerlerini sıralar.
details-all-pass-differ = Beş kaydın hepsi geçerli ama birbirinden farklı: { $kms } km veriyorlar; rapor ortalamalarını alıyor: { $km } km.
details-all-pass-differ-rounded = Beş kaydın hepsi geçerli ama birbirinden farklı: { $kms } km veriyorlar; rapor aşağı yuvarlanmış ortalamalarını alıyor: { $km } km.
details-some-pass =
    { $count ->
        [one] { $records } numaralı kayıt geçerli; { $km } km veriyor. Kayıtların hepsi geçerli olmadığından kayıt bloğu bir kilometre değeri vermiyor.
       *[other] { $records } numaralı kayıtlar geçerli; her biri { $km } km veriyor. Kayıtların hepsi geçerli olmadığından kayıt bloğu bir kilometre değeri vermiyor.
    }
details-some-pass-differ =
    { $count ->
        [one] { $records } numaralı kayıt geçerli; { $kms } km veriyor. Kayıtların hepsi geçerli olmadığından kayıt bloğu bir kilometre değeri vermiyor.
       *[other] { $records } numaralı kayıtlar geçerli; { $kms } km veriyorlar. Kayıtların hepsi geçerli olmadığından kayıt bloğu bir kilometre değeri vermiyor.
    }
details-no-counter-word = Dosya { $byte } numaralı bayta ulaşmadan bitiyor, bu yüzden sayaç sözcüğü yok.
details-counter-passes = Sayaç sözcüğü geçerli: { $km } km.
details-counter-fails-sentence = Sayaç sözcüğü sağlama toplamını geçemiyor (denetim yarım baytı { $stored }, sayım { $computed } veriyor); bu sayım { $km } km anlamına gelirdi.

## Bir dökümün dosyası

facts-size = Boyut
facts-modified = Değiştirilme
facts-digest = SHA-256
facts-size-bytes =
    { $size ->
        [one] { $size } bayt
       *[other] { $size } bayt
    }
facts-not-known = Bilinmiyor.
facts-digest-pending = Hesaplanıyor…
facts-digest-unread = Bilinmiyor: dosya sonuna kadar okunamadı.
facts-digest-stopped = Hesaplanmadı: bu arada başka dosyalar seçildi.
# Kâğıttaki bir bilgi: etiketi ve değeri.
facts-line = { $label }: { $value }

## Kâğıt üzerindeki rapor

paper-heading = dumpscan raporu
# $time raporun yapıldığı zamandır, UTC'ye göre farkıyla birlikte.
paper-checked = { $time } tarihinde dumpscan { $version } ile denetlendi.
# $parts ardından gelen sayıları sıralar (paper-passed ve diğerleri).
paper-counts =
    { $count ->
        [one] { $count } döküm: { $parts }.
       *[other] { $count } döküm: { $parts }.
    }
paper-passed = { $count } geçti
paper-failed = { $count } denetimi başarısız
paper-unread = { $count } okunamadı
paper-nothing = { $count } denetlenecek bir şey yok
paper-showing =
    { $count ->
        [one] { $count } dökümden { $shown } tanesi gösteriliyor.
       *[other] { $count } dökümden { $shown } tanesi gösteriliyor.
    }
paper-showing-failed =
    { $count ->
        [one] { $count } dökümden { $shown } tanesi gösteriliyor: denetimi başarısız olanlar.
       *[other] { $count } dökümden { $shown } tanesi gösteriliyor: denetimi başarısız olanlar.
    }
paper-showing-unread =
    { $count ->
        [one] { $count } dökümden { $shown } tanesi gösteriliyor: okunmamış olanlar.
       *[other] { $count } dökümden { $shown } tanesi gösteriliyor: okunmamış olanlar.
    }

## Çalışma kitabı olarak rapor (report.xlsx)

# Sayfaların adları: en çok 31 karakter; : \ / ? * [ ] karakterlerinin hiçbiri olmaz.
sheet-report = Rapor
sheet-about = Rapor hakkında
# “Rapor” sayfasının sütun başlıkları, her sütuna bir tane.
column-name = Ad
column-record-block-km = Kayıt bloğu (km)
column-record-block-verdict = Kayıt bloğu sonucu
column-counter-word-km = Sayaç sözcüğü (km)
column-counter-word-verdict = Sayaç sözcüğü sonucu
column-record-block-bytes = Kayıt bloğu baytları
column-counter-word-bytes = Sayaç sözcüğü baytları
column-size = Boyut (bayt)
column-modified = Değiştirilme
column-sha256 = SHA-256
# “Rapor hakkında” sayfası: her satırda bir etiket, her biri değerinin yanında.
about-made = Rapor oluşturma zamanı
about-version = Oluşturan
about-dumps = Dökümler
about-passed = Geçti
about-failed = Denetimi başarısız
about-unread = Okunamadı
about-nothing = Denetlenecek bir şey yok
about-shown = Sayfada gösterilen
about-notes = Notlar
