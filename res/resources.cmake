# Resources of the stub executable, built from the source files in this folder.
# gearwise_resource(app_rc NAME <resource name> SOURCE <file> [UTF16] [CRLF] [PACK])

# Language tables and the language settings: UTF-16LE with byte-order mark and CR LF line ends.
set(lang ${PROJECT_SOURCE_DIR}/res/lang)
foreach(code ENU ESP DEU FRA ITA PTB)
  gearwise_resource(app_rc NAME LANGUAGE_TABLE_${code} SOURCE ${lang}/LANGUAGE_TABLE_${code}.txt UTF16 CRLF)
endforeach()
gearwise_resource(app_rc NAME LANGUAGE_SETTINGS SOURCE ${lang}/LANGUAGE_SETTINGS.txt UTF16 CRLF)
