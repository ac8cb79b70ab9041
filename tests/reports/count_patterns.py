"""Counts a journal's kills, sightings and hours afield by hour, month, weekday, wind point,
temperature band, pressure trend and sky, reading hunts.dbf and conditions.dbf with dbfread alone,
so that the program's own counts can be checked against a reader that shares none of its code.
Also reports how the conditions values lie: out-of-range values and the mean temperature of each
month.

usage: count_patterns.py DBF_FOLDER [ANIMALKEY]

Prints JSON: {"charts": {"Hour": [[animals, records, hours, afieldHunts], ...], ...,
"Sky": {"sky in small letters": [...], ...}}, "totals": [...], "values": {...}}. A chart of
conditions ends with the bin "Not recorded"; the sky chart names it so.
"""
import datetime
import json
import math
import os
import sys

from dbfread import DBF

KILL, SIGHTING, ACTIVE, COMPLETED = 3, 4, 2, 5
POINTS = ["N", "NNE", "NE", "ENE", "E", "ESE", "SE", "SSE",
          "S", "SSW", "SW", "WSW", "W", "WNW", "NW", "NNW"]
TRENDS = "RSF"
LONGEST_HUNT = 14 * 24 * 60


def minutes_of(text):
    text = (text or "").rstrip()
    if len(text) != 5 or text[2] != ":" or not (text[:2] + text[3:]).isdigit():
        return None
    hour, minute = int(text[:2]), int(text[3:])
    return hour * 60 + minute if hour < 24 and minute < 60 else None


def temperature_band(temp):
    return min(max(math.floor((temp - 10) / 10) + 1, 0), 9)


class Chart:
    """Bins of [animals, records, hours, hunts afield], each hunt counted once per bin."""

    def __init__(self, size=None):
        self.bins = {} if size is None else {i: [0, 0, 0.0, set()] for i in range(size)}

    def bin(self, key):
        return self.bins.setdefault(key, [0, 0, 0.0, set()])

    def add_result(self, key, qty):
        b = self.bin(key)
        b[0] += qty
        b[1] += 1

    def add_hours(self, key, hours, hunt):
        b = self.bin(key)
        b[2] += hours
        b[3].add(hunt)

    def figures(self):
        return {k: [b[0], b[1], b[2], len(b[3])] for k, b in self.bins.items()}


def conditions_bins(c):
    """The wind, temperature, trend and sky bins of a conditions record (or of none)."""
    if c is None:
        return 16, 10, 3, "not recorded"
    wind = (c["WINDFROM"] or "").strip().upper()
    trend = (c["PTREND"] or "").strip().upper()
    sky = (c["SKY"] or "").strip().lower()
    return (POINTS.index(wind) if wind in POINTS else 16,
            10 if c["TEMP"] is None else temperature_band(c["TEMP"]),
            TRENDS.index(trend) if len(trend) == 1 and trend in TRENDS else 3,
            sky or "not recorded")


def afield_spans(start, end):
    """(hours, hour, date) of each piece of the time afield, cut at each full hour."""
    at = start
    while at < end:
        nxt = min((at // 60 + 1) * 60, end)
        yield (nxt - at) / 60, at % (24 * 60) // 60, at // (24 * 60)
        at = nxt


def value_checks(conditions):
    gusts_below = sum(1 for c in conditions if c["GUSTS"] is not None
                      and c["WINDSPEED"] is not None and c["GUSTS"] < c["WINDSPEED"])
    pressure_out = sum(1 for c in conditions if c["PRESSURE"] is not None
                       and not 29.2 <= c["PRESSURE"] <= 30.8)
    humidity_out = sum(1 for c in conditions if c["HUMIDITY"] is not None
                       and not 0 <= c["HUMIDITY"] <= 100)
    return {"gustsBelowWind": gusts_below, "pressureOutside": pressure_out,
            "humidityOutside": humidity_out}


def main():
    folder = sys.argv[1]
    game = sys.argv[2] if len(sys.argv) > 2 else None
    hunts = DBF(os.path.join(folder, "hunts.dbf"), char_decode_errors="strict")
    conditions = list(DBF(os.path.join(folder, "conditions.dbf"), char_decode_errors="strict"))
    by_key = {c["HUNTKEY"].rstrip(): c for c in conditions}
    charts = {name: Chart(size) for name, size in
              (("Hour", 24), ("Month", 12), ("Weekday", 7), ("Wind", 17),
               ("Temperature", 11), ("Pressure", 4), ("Sky", None))}
    totals = [0, 0, 0.0, 0]
    month_temps = [[] for _ in range(12)]
    hunts_with_conditions = [0, 0]
    epoch = datetime.date(2000, 1, 1).toordinal()
    for number, hunt in enumerate(hunts):
        status, day = int(hunt["STATUS"] or 0), hunt["ENTRYDATE"]
        if status not in (KILL, SIGHTING, ACTIVE, COMPLETED) or day is None:
            continue
        c = by_key.get(hunt["HUNTKEY"].rstrip())
        hunts_with_conditions[0] += c is not None
        hunts_with_conditions[1] += 1
        wind, band, trend, sky = conditions_bins(c)
        minutes = minutes_of(hunt["ENTRYTIME"])
        if status in (KILL, SIGHTING):
            if c is not None and c["TEMP"] is not None:
                month_temps[day.month - 1].append(c["TEMP"])
            if game is not None and hunt["ANIMALKEY"].rstrip() != game:
                continue
            qty = int(hunt["QTY"] or 0)
            totals[0] += qty
            totals[1] += 1
            if minutes is not None:
                charts["Hour"].add_result(minutes // 60, qty)
            for name, key in (("Month", day.month - 1), ("Weekday", day.weekday()),
                              ("Wind", wind), ("Temperature", band), ("Pressure", trend),
                              ("Sky", sky)):
                charts[name].add_result(key, qty)
            continue
        last, last_minutes = hunt["LASTDATE"], minutes_of(hunt["LASTTIME"])
        if minutes is None or last is None or last_minutes is None:
            continue
        start = (day.toordinal() - epoch) * 24 * 60 + minutes
        end = (last.toordinal() - epoch) * 24 * 60 + last_minutes
        if end <= start or end - start > LONGEST_HUNT:
            continue
        totals[2] += (end - start) / 60
        totals[3] += 1
        for hours, hour, days in afield_spans(start, end):
            date = datetime.date.fromordinal(epoch + days)
            charts["Hour"].add_hours(hour, hours, number)
            charts["Month"].add_hours(date.month - 1, hours, number)
            charts["Weekday"].add_hours(date.weekday(), hours, number)
        for name, key in (("Wind", wind), ("Temperature", band), ("Pressure", trend),
                          ("Sky", sky)):
            charts[name].add_hours(key, (end - start) / 60, number)
    out = {name: chart.figures() for name, chart in charts.items()}
    for name in out:
        if name != "Sky":
            out[name] = [out[name][i] for i in sorted(out[name])]
    json.dump({"charts": out, "totals": totals,
               "values": dict(value_checks(conditions),
                              monthMeanTemp=[sum(t) / len(t) if t else None
                                             for t in month_temps],
                              withConditions=hunts_with_conditions[0]
                              / max(hunts_with_conditions[1], 1))},
              sys.stdout)


if __name__ == "__main__":
    main()
