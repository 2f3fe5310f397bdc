# Resources of the stub executable, built from the source files in this folder.
# gearwise_resource(app_rc NAME <resource name> SOURCE <file> [UTF16] [CRLF] [PACK])

# Language tables and the language settings: UTF-16LE with byte-order mark and CR LF line ends.
set(lang ${PROJECT_SOURCE_DIR}/res/lang)
foreach(code ENU ESP DEU FRA ITA PTB)
  gearwise_resource(app_rc NAME LANGUAGE_TABLE_${code} SOURCE ${lang}/LANGUAGE_TABLE_${code}.txt UTF16 CRLF)
endforeach()
gearwise_resource(app_rc NAME LANGUAGE_SETTINGS SOURCE ${lang}/LANGUAGE_SETTINGS.txt UTF16 CRLF)

# Pictures of the welcome, progress and device pages (rendered by tools/art/render_pages.py):
# plain RCDATA, since PNG and GIF are compressed already.
set(ui ${PROJECT_SOURCE_DIR}/res/ui)
gearwise_resource(app_rc NAME ICON_PRODUCT SOURCE ${ui}/icon_product.png)
gearwise_resource(app_rc NAME PROGRESS_PAGE1_GIF SOURCE ${ui}/progress_page1.gif)
gearwise_resource(app_rc NAME PROGRESS_PAGE1_LOGO SOURCE ${ui}/progress_page1_logo.png)
gearwise_resource(app_rc NAME PROGRESS_PAGE3_GIF SOURCE ${ui}/progress_page3.gif)
gearwise_resource(app_rc NAME PROGRESS_PAGE4_GIF SOURCE ${ui}/progress_page4.gif)
gearwise_resource(app_rc NAME DEVICE_PC_ICON SOURCE ${ui}/device_pc.png)
gearwise_resource(app_rc NAME DEVICE_CONNECTION_ICON SOURCE ${ui}/device_connection.png)
# One picture for every device word that can show the device page (every word but ALLDEVICES,
# LAPTOP, NETBOOK and NOTEBOOK).
foreach(device AUDIO BIOS BLUETOOTH BLURAY CAMERA CD CPU DISK DISPLAY DVD GRAPHICS HDD MFP MODEM
               MONITOR MOTHERBOARD MOUSE NETWORK PORTABLEDEVICE PRINTER SCANNER SCSI SOUND VGA
               VIDEOCARD WEBCAM WIFI WIRELESS)
  string(TOLOWER ${device} file)
  gearwise_resource(app_rc NAME DEVICE_${device}_IMG SOURCE ${ui}/devices/${file}.png)
endforeach()
