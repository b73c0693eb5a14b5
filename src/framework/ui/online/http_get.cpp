#include "framework/ui/online/http_get.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QTimer>
#include <QUrl>

#include "framework/line_iterator.h"

namespace {

QUrl ServiceUrl(const HttpGetRequest& request) {
    QUrl url(QString::fromStdString("http://" + request.host + request.path), QUrl::StrictMode);
    // The service knows the suite by this user; it needs no password.
    url.setUserName("VUN");
    return url;
}

}  // namespace

HttpGetReply HttpGet(const HttpGetRequest& request, const HttpBodySink& sink) {
    HttpGetReply result;
    const QUrl url = ServiceUrl(request);
    if (request.host.empty() || !url.isValid() || url.scheme() != "http" || url.host().isEmpty()) {
        return result;
    }
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    QNetworkAccessManager manager;
    manager.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    QNetworkRequest message(url);
    message.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(request.agent));
    message.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    message.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    message.setTransferTimeout(static_cast<int>(request.silence.count()));

    QEventLoop loop;
    QNetworkReply* reply = manager.get(message);
    std::size_t received = 0;
    bool refused = false;
    const auto take = [&] {
        const QByteArray piece = reply->readAll();
        if (refused || piece.isEmpty()) {
            return;
        }
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        received += static_cast<std::size_t>(piece.size());
        const std::string_view bytes(piece.constData(), static_cast<std::size_t>(piece.size()));
        if (status != 200 || received > request.limit || (sink ? !sink(bytes) : (result.body += bytes, false))) {
            refused = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, take);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        refused = true;
        reply->abort();
    });
    deadline.start(request.deadline);
    if (!reply->isFinished()) {
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    take();
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.complete = !refused && reply->error() == QNetworkReply::NoError && result.status == 200;
    if (!result.complete) {
        result.body.clear();
    }
    reply->deleteLater();
    return result;
}

std::vector<std::string> ReplyLines(std::string_view body) {
    std::vector<std::string> lines;
    for (IterLinesOfChain line(body); !line.IsEnd(); line.Next()) {
        lines.emplace_back(line.Line());
    }
    return lines;
}
