"""Artwork of the progress page, the welcome page's product picture and the device page."""
