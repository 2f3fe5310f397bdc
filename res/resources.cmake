# Resources of the stub executable, built from the source files in this folder.
# gearwise_resource(app_rc NAME <resource name> SOURCE <file> [UTF16] [PACK])
