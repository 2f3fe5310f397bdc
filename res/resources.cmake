# Resources of the stub executable, built from the source files in this folder.
# gearwise_resource(app_rc NAME <resource name> SOURCE <file> [UTF16] [CRLF] [PACK])

# Language tables and the language settings: UTF-16LE with byte-order mark and CR LF line ends.
# The tables are stored packed ("__C"), which the text loader unpacks; the settings are too small
# to gain from it.
set(lang ${PROJECT_SOURCE_DIR}/res/lang)
foreach(code ENU ESP DEU FRA ITA PTB)
  gearwise_resource(app_rc NAME LANGUAGE_TABLE_${code} SOURCE ${lang}/LANGUAGE_TABLE_${code}.txt UTF16 CRLF PACK)
endforeach()
gearwise_resource(app_rc NAME LANGUAGE_SETTINGS SOURCE ${lang}/LANGUAGE_SETTINGS.txt UTF16 CRLF)

# Pictures of the welcome, progress and device pages, each file named after its resource
# (rendered by tools/art/render_pages.py): plain RCDATA, since PNG and GIF are compressed already.
set(ui ${PROJECT_SOURCE_DIR}/res/ui)
foreach(name ICON_PRODUCT PROGRESS_PAGE1_LOGO DEVICE_PC_ICON DEVICE_CONNECTION_ICON)
  gearwise_resource(app_rc NAME ${name} SOURCE ${ui}/${name}.png)
endforeach()
foreach(page 1 3 4)
  gearwise_resource(app_rc NAME PROGRESS_PAGE${page}_GIF SOURCE ${ui}/PROGRESS_PAGE${page}_GIF.gif)
endforeach()
# One picture for every device word that can show the device page (every word but ALLDEVICES,
# LAPTOP, NETBOOK and NOTEBOOK).
foreach(device AUDIO BIOS BLUETOOTH BLURAY CAMERA CD CPU DISK DISPLAY DVD GRAPHICS HDD MFP MODEM
               MONITOR MOTHERBOARD MOUSE NETWORK PORTABLEDEVICE PRINTER SCANNER SCSI SOUND VGA
               VIDEOCARD WEBCAM WIFI WIRELESS)
  gearwise_resource(app_rc NAME DEVICE_${device}_IMG SOURCE ${ui}/devices/DEVICE_${device}_IMG.png)
endforeach()

# The toolkit's pictures (PNG, drawn by tools/art/render_toolkit.py): stored as they are, since packing
# a compressed format gains nothing. The product icon is an ICON resource of its own (src/app/stub.rc).
foreach(name BUTTON_GREEN BUTTON_CANCEL ICON_MIN_BTN ICON_CLOSE_BTN ICON_ARROW_DOWN_BTN BTN_CHECKBOX)
  gearwise_resource(app_rc NAME ${name} SOURCE ${ui}/${name}.png)
endforeach()

# The window's font (Roboto Condensed Medium, subset; res/font/README.md), packed.
gearwise_resource(app_rc NAME FONT_FRANKLIN_MEDIUM SOURCE ${PROJECT_SOURCE_DIR}/res/font/RobotoCondensed-Medium-Subset.ttf PACK)
